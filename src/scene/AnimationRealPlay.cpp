#include "scene/AnimationRealPlay.h"

#include <algorithm>
#include <cmath>

#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

using namespace platform;

AnimationRealPlay::~AnimationRealPlay() = default;

void AnimationRealPlay::Describe(TypeBuilder<AnimationRealPlay>& b) {
  b.Field("_animation", &AnimationRealPlay::_animation).Field("unScaledTime", &AnimationRealPlay::unScaledTime);
}

void AnimationRealPlay::Awake() {
  if (IsNull(_animation)) _animation = GetComponent<Animation>();
  if (IsNull(_animation)) Debug::LogError("AnimationRealPlay: no animation on the object", this);
  _time = 0;
}

void AnimationRealPlay::Play() {
  if (IsNull(_animation)) return;
  _animation->Stop();
  _animation->Play();
}

void AnimationRealPlay::Play(const std::string& animationName) {
  if (IsNull(_animation)) return;
  _animation->Stop();
  _animation->Play(animationName);
}

void AnimationRealPlay::Update() {
  if (IsNull(_animation)) return;
  if (!_animation->isPlaying()) {
    _time = 0;
    return;
  }
  _time += unScaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  for (const auto& state : _animation->States()) {
    if (!state->enabled) continue;
    const float length = state->length();
    // A zero-length clip has no place to go: it shows its start.
    auto ratio = [&](float t) { return length > 0 ? t / length : 0.0f; };
    switch (state->wrapMode) {
      case WrapMode::Default:
      case WrapMode::Once:
        if (_time > length) {
          _time = 0;
          _animation->Stop();
        }
        state->SetNormalizedTime(ratio(_time));
        break;
      case WrapMode::Loop:
        state->SetNormalizedTime(ratio(_time));
        break;
      case WrapMode::PingPong: {
        const float r = ratio(_time);
        const float tri = 1 - std::abs(std::clamp(r - std::floor(r / 2) * 2, 0.0f, 2.0f) - 1);
        state->SetNormalizedTime(tri);
        break;
      }
      default:
        state->SetNormalizedTime(ratio(_time));
        break;
    }
  }
  _animation->Sample();
}
