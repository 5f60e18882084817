#pragma once
// Runs one tween value at a time as a routine on a host component: each
// frame adds the frame's unscaled (or game) delta and applies the fraction
// done, and the end value last. On an inactive host the end value applies
// at once; without a host nothing runs (a warning says so).

#include <algorithm>
#include <memory>
#include <type_traits>

#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/MonoBehaviour.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "richtext/ITweenValue.h"

namespace RichText::Extend {

void WarnNoRoutineHost();

template <class T>
class TweenRunner {
  static_assert(std::is_base_of_v<ITweenValue, T>);

 public:
  void Init(const std::shared_ptr<platform::MonoBehaviour>& host) { m_CoroutineContainer = host; }

  void StartTween(const T& info) {
    auto host = m_CoroutineContainer.lock();
    if (platform::IsNull(host)) {
      WarnNoRoutineHost();
      return;
    }
    StopTween();
    auto go = host->gameObject();
    if (!go || !go->activeInHierarchy()) {
      T copy = info;
      copy.TweenValue(1.0f);
      return;
    }
    m_Tween = host->StartCoroutine(Start(info));
  }

  void StopTween() {
    if (!m_Tween) return;
    if (auto host = m_CoroutineContainer.lock(); !platform::IsNull(host)) host->StopCoroutine(m_Tween);
    m_Tween.reset();
  }

  // The running routine, or null.
  const std::shared_ptr<platform::Coroutine>& Running() const { return m_Tween; }

 private:
  static platform::Routine Start(T info) {
    if (!info.ValidTarget()) co_return;
    float elapsed = 0;
    const float duration = info.duration();
    while (elapsed < duration) {
      elapsed += info.ignoreTimeScale() ? platform::Time::unscaledDeltaTime() : platform::Time::deltaTime();
      info.TweenValue(ClampPercentage(elapsed / duration));
      co_yield nullptr;
    }
    info.TweenValue(1.0f);
  }

  std::weak_ptr<platform::MonoBehaviour> m_CoroutineContainer;
  std::shared_ptr<platform::Coroutine> m_Tween;
};

}  // namespace RichText::Extend
