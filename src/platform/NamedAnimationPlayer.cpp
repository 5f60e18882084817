#include "platform/NamedAnimationPlayer.h"

#include <exception>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace platform {

namespace {
[[maybe_unused]] const bool kRegistered =
    (ComponentRegistry::Instance().Register<NamedAnimationPlayer>(), true);
}

void NamedAnimationPlayer::Describe(TypeBuilder<NamedAnimationPlayer>&) {}

std::shared_ptr<NamedAnimationState> NamedAnimationPlayer::AddClip(const std::shared_ptr<AnimationClip>& clip) {
  return AddClip(clip ? clip->Name() : std::string(), clip);
}

std::shared_ptr<NamedAnimationState> NamedAnimationPlayer::AddClip(std::string name,
                                                                   const std::shared_ptr<AnimationClip>& clip) {
  if (auto s = GetState(name)) return s;
  return states_.emplace_back(std::make_shared<NamedAnimationState>(std::move(name), clip));
}

std::shared_ptr<NamedAnimationState> NamedAnimationPlayer::GetState(std::string_view name) const {
  for (const auto& s : states_)
    if (s->name() == name) return s;
  return nullptr;
}

bool NamedAnimationPlayer::CanPlay(std::string_view name) const {
  auto s = GetState(name);
  return s && s->clip() && !IsDestroyed() && isActiveAndEnabled();
}

std::shared_ptr<NamedAnimationState> NamedAnimationPlayer::Play(std::string_view name, float fade) {
  auto target = GetState(name);
  if (!target) return nullptr;
  for (const auto& s : states_) {
    s->endAction = nullptr;
    if (s != target) s->Stop();
  }
  target->time = 0;
  target->fadeDuration = fade;
  target->playing_ = true;
  return target;
}

void NamedAnimationPlayer::Stop(std::string_view name) {
  if (auto s = GetState(name)) s->Stop();
}

void NamedAnimationPlayer::Stop() {
  for (const auto& s : states_) s->Stop();
}

void NamedAnimationPlayer::End(const std::shared_ptr<NamedAnimationState>& s) {
  s->time = s->length();
  s->playing_ = false;
  // Taken out first: the action may play again and fill the slot anew.
  auto action = std::move(s->endAction);
  s->endAction = nullptr;
  if (!action) return;
  try {
    action();
  } catch (const std::exception& e) {
    Debug::LogException(e, this);
  }
}

void NamedAnimationPlayer::Advance(float dt) {
  // Times first, then the ends: an end action may play or stop other states,
  // and a state it restarted must not end in the same step.
  std::vector<std::shared_ptr<NamedAnimationState>> ended;
  for (const auto& s : states_) {
    if (!s->playing_) continue;
    s->time += dt * s->speed;
    if (s->time >= s->length()) ended.push_back(s);
  }
  for (const auto& s : ended) {
    if (IsDestroyed()) return;
    if (s->playing_ && s->time >= s->length()) End(s);
  }
}

void NamedAnimationPlayer::Finish(std::string_view name) {
  if (auto s = GetState(name); s && s->playing_) End(s);
}

void NamedAnimationPlayer::OnEnable() {
  std::weak_ptr<NamedAnimationPlayer> self = std::static_pointer_cast<NamedAnimationPlayer>(shared_from_this());
  hook_.Attach([self] {
    if (auto p = self.lock(); p && !p->IsDestroyed() && p->isActiveAndEnabled()) p->Advance(Time::unscaledDeltaTime());
  });
}

void NamedAnimationPlayer::OnDisable() { hook_.Detach(); }

}  // namespace platform
