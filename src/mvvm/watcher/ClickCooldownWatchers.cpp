#include "mvvm/watcher/ClickCooldownWatchers.h"

#include "core/utils/EngineExtend.h"
#include "platform/GameObject.h"

namespace Oskrel::MVVM::Watcher {

namespace {
// Starts the real-time end of a cooldown, or null when the object is
// inactive and no routine can run there.
std::shared_ptr<platform::Coroutine> ScheduleReset(platform::MonoBehaviour& w, float seconds) {
  if (!w.gameObject()->activeInHierarchy()) return nullptr;
  return EngineExtend::InvokeRealTime(std::static_pointer_cast<platform::MonoBehaviour>(w.shared_from_this()),
                                      "ResetCooldown", seconds);
}
}  // namespace

void ButtonClickWatcher::Describe(platform::TypeBuilder<ButtonClickWatcher>& b) {
  b.DisallowMultiple().Requires<platform::Button>();
  DescribeTarget(b);
  b.Field("OpenCooldown", &ButtonClickWatcher::OpenCooldown)
      .Field("cooldownTime", &ButtonClickWatcher::cooldownTime)
      .Message("ResetCooldown", &ButtonClickWatcher::ResetCooldown);
}

void ButtonClickWatcher::OnBind(platform::Button& b) {
  b.onClick().AddListener(WhileAlive(*this, [](ButtonClickWatcher& w) { w.OnClick(); }));
}

void ButtonClickWatcher::OnClick() {
  if (!OpenCooldown) {
    Raise();
    return;
  }
  if (_isCooldown) return;
  Raise();
  _isCooldown = true;
  if (gameObject()->activeInHierarchy()) {
    _cooldownRoutine = ScheduleReset(*this, cooldownTime);
  } else {
    _isCooldown = false;
    StopCoroutine(_cooldownRoutine);
    _cooldownRoutine.reset();
  }
}

void TextHyperlinkClickWatcher::Describe(platform::TypeBuilder<TextHyperlinkClickWatcher>& b) {
  b.DisallowMultiple().Requires<Hyperlink::TextHyperlink>();
  DescribeTarget(b);
  b.Field("OpenCooldown", &TextHyperlinkClickWatcher::OpenCooldown)
      .Field("cooldownTime", &TextHyperlinkClickWatcher::cooldownTime)
      .Message("ResetCooldown", &TextHyperlinkClickWatcher::ResetCooldown);
}

void TextHyperlinkClickWatcher::OnBind(Hyperlink::TextHyperlink& t) {
  if (!t.onClickLink()) return;
  t.onClickLink()->AddListener(WhileAlive(
      *this, [](TextHyperlinkClickWatcher& w, const std::string& link, const std::string& text) { w.OnClick(link, text); }));
}

void TextHyperlinkClickWatcher::OnClick(const std::string& link, const std::string& text) {
  if (!OpenCooldown) {
    Raise(link, text);
    return;
  }
  if (_isCooldown) return;
  Raise(link, text);
  _isCooldown = true;
  if (gameObject()->activeInHierarchy()) ScheduleReset(*this, cooldownTime);
  else _isCooldown = false;
}

}  // namespace Oskrel::MVVM::Watcher
