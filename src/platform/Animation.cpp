#include "platform/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Time.h"

namespace platform {

namespace {
[[maybe_unused]] const bool kRegistered = (ComponentRegistry::Instance().Register<Animation>(), true);
}

void Animation::Describe(TypeBuilder<Animation>& b) {
  b.Field("playAutomatically", &Animation::playAutomatically);
}

void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
  clip_ = std::move(clip);
  if (clip_ && !GetState(clip_->Name())) AddClip(clip_, clip_->Name());
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
  RemoveClip(name);
  states_.push_back(std::make_shared<AnimationState>(std::move(name), std::move(clip)));
}

void Animation::RemoveClip(std::string_view name) {
  std::erase_if(states_, [&](const auto& s) { return s->name == name; });
}

std::shared_ptr<AnimationState> Animation::GetState(std::string_view name) const {
  for (const auto& s : states_)
    if (s->name == name) return s;
  return nullptr;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
  auto s = GetState(name);
  return s && s->enabled;
}

bool Animation::Play() {
  if (!clip_) {
    ++playCalls_;
    return false;
  }
  return Play(clip_->Name());
}

bool Animation::Play(std::string_view name) {
  ++playCalls_;
  auto target = GetState(name);
  if (!target) {
    Debug::LogWarning("The animation state " + std::string(name) + " could not be played because it couldn't be found!",
                      this);
    return false;
  }
  for (const auto& s : states_)
    if (s != target) {
      s->enabled = false;
      s->time = 0;
    }
  if (!target->enabled) target->time = 0;
  target->enabled = true;
  return true;
}

void Animation::Stop() {
  for (const auto& s : states_) {
    s->enabled = false;
    s->time = 0;
  }
}

void Animation::Stop(std::string_view name) {
  if (auto s = GetState(name)) {
    s->enabled = false;
    s->time = 0;
  }
}

void Animation::Sample() {
  for (const auto& s : states_)
    if (s->enabled) samples_.push_back({s->name, s->normalizedTime()});
}

WrapMode Animation::EffectiveWrap(const AnimationState& s) const {
  return s.wrapMode == WrapMode::Default ? wrapMode : s.wrapMode;
}

void Animation::Advance(float dt) {
  for (const auto& s : states_) {
    if (!s->enabled) continue;
    s->time += dt * s->speed;
    const float len = s->length();
    switch (EffectiveWrap(*s)) {
      case WrapMode::Loop:
      case WrapMode::PingPong:
        break;  // time runs on; normalized time counts the loops
      case WrapMode::ClampForever:
        s->time = std::min(s->time, len);
        break;
      default:  // once: stop and rewind once past the end
        if (s->time > len || len <= 0) {
          s->enabled = false;
          s->time = 0;
        }
        break;
    }
  }
}

void Animation::Awake() {
  if (playAutomatically) Play();
}

void Animation::OnEnable() {
  std::weak_ptr<Animation> self = std::static_pointer_cast<Animation>(shared_from_this());
  hook_.Attach([self] {
    if (auto a = self.lock(); a && !a->IsDestroyed() && a->isActiveAndEnabled()) a->Advance(Time::deltaTime());
  });
}

void Animation::OnDisable() { hook_.Detach(); }

}  // namespace platform
