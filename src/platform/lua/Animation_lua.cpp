// Animators, legacy clip animations and the named-state player as the
// scripts reach them. Indexers by name are get_Item / set_Item.
#include "platform/Animation.h"
#include "platform/AnimationClip.h"
#include "platform/AnimationState.h"
#include "platform/Animator.h"
#include "platform/AnimatorOverrideController.h"
#include "platform/NamedAnimationPlayer.h"
#include "platform/RuntimeAnimatorController.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(EngineAnimation) {
  using namespace platform;
  using platform::lua::Class;
  using platform::lua::Defaults;
  using platform::lua::Enum;
  using Clip = std::shared_ptr<AnimationClip>;
  using Controller = std::shared_ptr<RuntimeAnimatorController>;

  Enum<WrapMode>("Engine.WrapMode")
      .Value("Default", WrapMode::Default)
      .Value("Once", WrapMode::Once)
      .Value("Loop", WrapMode::Loop)
      .Value("PingPong", WrapMode::PingPong)
      .Value("ClampForever", WrapMode::ClampForever);

  Class<AnimationClip>("Engine.AnimationClip")
      .Factory([](const std::string& name, float length, WrapMode wrap) {
        return std::make_shared<AnimationClip>(name, length, wrap);
      }, Defaults(std::string(), 0.f, WrapMode::Default))
      .Property("length", [](const AnimationClip& c) { return c.length; })
      .Field("wrapMode", &AnimationClip::wrapMode)
      .Field("frameRate", &AnimationClip::frameRate);

  Class<RuntimeAnimatorController>("Engine.RuntimeAnimatorController")
      .Property("animationClips", &RuntimeAnimatorController::animationClips);

  Class<AnimatorOverrideController>("Engine.AnimatorOverrideController")
      .Factory([](const Controller& base) { return std::make_shared<AnimatorOverrideController>(base); },
               Defaults(Controller()))
      .Property("runtimeAnimatorController", &AnimatorOverrideController::runtimeAnimatorController,
                &AnimatorOverrideController::SetRuntimeAnimatorController)
      .Property("overridesCount", &AnimatorOverrideController::overridesCount)
      .Method("get_Item", &AnimatorOverrideController::GetClip)
      .Method("set_Item", &AnimatorOverrideController::SetClip);

  Class<AnimatorStateInfo>("Engine.AnimatorStateInfo")
      .Property("normalizedTime", [](const AnimatorStateInfo& s) { return s.normalizedTime; })
      .Property("length", [](const AnimatorStateInfo& s) { return s.length; })
      .Property("loop", [](const AnimatorStateInfo& s) { return s.loop; })
      .Method("IsName", [](const AnimatorStateInfo& s, const std::string& name) { return s.name == name; });

  Class<Animator>("Engine.Animator")
      .Property("runtimeAnimatorController", &Animator::runtimeAnimatorController,
                &Animator::SetRuntimeAnimatorController)
      .Field("speed", &Animator::speed)
      .Property("layerCount", &Animator::layerCount)
      .Method("HasState", &Animator::HasState)
      .Method("Play", &Animator::Play, Defaults(-1, 0.f))
      .Method("GetCurrentAnimatorStateInfo", &Animator::GetCurrentAnimatorStateInfo);

  Class<AnimationState>("Engine.AnimationState")
      .Field("name", &AnimationState::name)
      .Property("clip", [](const AnimationState& s) { return s.clip; })
      .Field("enabled", &AnimationState::enabled)
      .Field("time", &AnimationState::time)
      .Field("speed", &AnimationState::speed)
      .Field("weight", &AnimationState::weight)
      .Field("wrapMode", &AnimationState::wrapMode)
      .Property("length", &AnimationState::length)
      .Property("normalizedTime", &AnimationState::normalizedTime, &AnimationState::SetNormalizedTime);

  Class<Animation>("Engine.Animation")
      .Property("clip", &Animation::clip, &Animation::SetClip)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Field("wrapMode", &Animation::wrapMode)
      .Property("isPlaying", [](const Animation& a) { return a.isPlaying(); })
      .Method("IsPlaying", [](const Animation& a, std::string_view name) { return a.IsPlaying(name); })
      .Method("Play", [](Animation& a) { return a.Play(); })
      .Method("Play", [](Animation& a, std::string_view name) { return a.Play(name); })
      .Method("Stop", [](Animation& a) { a.Stop(); })
      .Method("Stop", [](Animation& a, std::string_view name) { a.Stop(name); })
      .Method("Sample", &Animation::Sample)
      .Method("AddClip", [](Animation& a, const Clip& clip, const std::string& name) { a.AddClip(clip, name); })
      .Method("RemoveClip", [](Animation& a, std::string_view name) { a.RemoveClip(name); })
      .Method("GetClipCount", &Animation::GetClipCount)
      .Method("get_Item", [](const Animation& a, std::string_view name) { return a.GetState(name); });

  Class<NamedAnimationState>("Engine.NamedAnimationState")
      .Property("name", [](const NamedAnimationState& s) { return s.name(); })
      .Property("clip", [](const NamedAnimationState& s) { return s.clip(); })
      .Property("length", &NamedAnimationState::length)
      .Field("time", &NamedAnimationState::time)
      .Field("speed", &NamedAnimationState::speed)
      .Property("isPlaying", &NamedAnimationState::isPlaying)
      .Property("normalizedTime", &NamedAnimationState::normalizedTime)
      .Field("endAction", &NamedAnimationState::endAction)
      .Method("Stop", &NamedAnimationState::Stop);

  Class<NamedAnimationPlayer>("Engine.NamedAnimationPlayer")
      .Method("AddClip", [](NamedAnimationPlayer& p, const Clip& clip) { return p.AddClip(clip); })
      .Method("AddClip",
              [](NamedAnimationPlayer& p, const std::string& name, const Clip& clip) { return p.AddClip(name, clip); })
      .Method("HasState", &NamedAnimationPlayer::HasState)
      .Method("GetState", &NamedAnimationPlayer::GetState)
      .Method("CanPlay", &NamedAnimationPlayer::CanPlay)
      .Method("Play", &NamedAnimationPlayer::Play, Defaults(0.f))
      .Method("Stop", [](NamedAnimationPlayer& p) { p.Stop(); })
      .Method("Stop", [](NamedAnimationPlayer& p, std::string_view name) { p.Stop(name); });
}
