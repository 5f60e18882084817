#include <cstdint>
#include <memory>
#include <string>

#include "platform/Object.h"
#include "platform/Tween.h"
#include "platform/lua/LuaBind.h"

namespace {

using namespace platform;
using platform::lua::Class;
using platform::lua::Defaults;
using platform::lua::Enum;

// The settings every tween kind answers, returning the tween itself so that
// scripts chain them (t:SetEase(...):SetLoops(...)).
template <class T, class B>
B& TweenMembers(B& b) {
  using P = std::shared_ptr<T>;
  auto self = [](T& t) { return std::static_pointer_cast<T>(t.shared_from_this()); };
  return b.Method("SetEase", [self](T& t, Ease e) -> P { t.SetEase(e); return self(t); })
      .Method("SetLoops", [self](T& t, int n, LoopType k) -> P { t.SetLoops(n, k); return self(t); },
              Defaults(LoopType::Restart))
      .Method("SetDelay", [self](T& t, float s) -> P { t.SetDelay(s); return self(t); })
      .Method("SetTarget", [self](T& t, std::shared_ptr<Object> o) -> P { t.SetTarget(o); return self(t); })
      .Method("SetId", [self](T& t, std::string id) -> P { t.SetId(std::move(id)); return self(t); })
      .Method("SetAutoKill", [self](T& t, bool on) -> P { t.SetAutoKill(on); return self(t); }, Defaults(true))
      .Method("SetUpdate", [self](T& t, bool independent) -> P { t.SetUpdate(independent); return self(t); })
      .Method("SetUpdate", [self](T& t, UpdateType k, bool independent) -> P {
        t.SetUpdate(k, independent);
        return self(t);
      }, Defaults(false))
      .Method("SetSpeedBased", [self](T& t, bool on) -> P { t.SetSpeedBased(on); return self(t); }, Defaults(true))
      .Method("SetRelative", [self](T& t, bool on) -> P { t.SetRelative(on); return self(t); }, Defaults(true))
      .Method("OnStart", [self](T& t, TweenCallback f) -> P { t.OnStart(std::move(f)); return self(t); })
      .Method("OnUpdate", [self](T& t, TweenCallback f) -> P { t.OnUpdate(std::move(f)); return self(t); })
      .Method("OnStepComplete", [self](T& t, TweenCallback f) -> P { t.OnStepComplete(std::move(f)); return self(t); })
      .Method("OnComplete", [self](T& t, TweenCallback f) -> P { t.OnComplete(std::move(f)); return self(t); })
      .Method("OnKill", [self](T& t, TweenCallback f) -> P { t.OnKill(std::move(f)); return self(t); })
      .Property("timeScale", [](T& t) { return t.timeScale; }, [](T& t, float v) { t.timeScale = v; })
      .Method("IsActive", &T::IsActive)
      .Method("IsPlaying", &T::IsPlaying)
      .Method("IsComplete", &T::IsComplete)
      .Method("CompletedLoops", &T::CompletedLoops)
      .Method("Duration", &T::Duration, Defaults(true))
      .Method("Elapsed", &T::Elapsed, Defaults(true))
      .Method("Loops", &T::Loops)
      .Method("Play", &T::Play)
      .Method("Pause", &T::Pause)
      .Method("TogglePause", &T::TogglePause)
      .Method("Restart", &T::Restart, Defaults(true))
      .Method("Complete", &T::Complete)
      .Method("Kill", &T::Kill, Defaults(false))
      .Method("Goto", &T::Goto, Defaults(false))
      .Method("WaitForCompletion", &T::WaitForCompletion);
}

template <class V>
void BindTweener(const char* name) {
  using Tw = Tweener<V>;
  auto b = Class<Tw>(name);
  b.template Base<Tween>();
  TweenMembers<Tw>(b)
      .Method("From", [](Tw& t, V start) { return std::static_pointer_cast<Tw>(t.From(start).shared_from_this()); })
      .Method("ChangeEndValue", &Tw::ChangeEndValue)
      .Property("startValue", &Tw::StartValue)
      .Property("endValue", &Tw::EndValue);
}

template <class V>
std::shared_ptr<Tweener<V>> To(std::function<V()> get, std::function<void(V)> set, V end, float duration) {
  return Tweens::To<V>(std::move(get), [set = std::move(set)](const V& v) { if (set) set(v); }, end, duration);
}

}  // namespace

QUOR_LUA_BINDING(EngineTweening) {
  auto ease = Enum<Ease>("Engine.Tweening.Ease");
  static constexpr const char* kEaseNames[kEaseCount] = {
      "Linear",    "InQuad",     "OutQuad",      "InOutQuad", "InCubic",    "OutCubic",     "InOutCubic",
      "InQuart",   "OutQuart",   "InOutQuart",   "InQuint",   "OutQuint",   "InOutQuint",   "InSine",
      "OutSine",   "InOutSine",  "InExpo",       "OutExpo",   "InOutExpo",  "InCirc",       "OutCirc",
      "InOutCirc", "InBack",     "OutBack",      "InOutBack", "InElastic",  "OutElastic",   "InOutElastic",
      "InBounce",  "OutBounce",  "InOutBounce"};
  for (int i = 0; i < kEaseCount; ++i) ease.Value(kEaseNames[i], static_cast<Ease>(i));
  Enum<LoopType>("Engine.Tweening.LoopType")
      .Value("Restart", LoopType::Restart)
      .Value("Yoyo", LoopType::Yoyo)
      .Value("Incremental", LoopType::Incremental);
  Enum<UpdateType>("Engine.Tweening.UpdateType")
      .Value("Normal", UpdateType::Normal)
      .Value("Late", UpdateType::Late)
      .Value("Fixed", UpdateType::Fixed);
  Enum<TweenLogLevel>("Engine.Tweening.LogLevel")
      .Value("ErrorsOnly", TweenLogLevel::ErrorsOnly)
      .Value("Default", TweenLogLevel::Default)
      .Value("Verbose", TweenLogLevel::Verbose);

  auto tween = Class<Tween>("Engine.Tweening.Tween");
  TweenMembers<Tween>(tween);
  BindTweener<float>("Engine.Tweening.FloatTweener");
  BindTweener<std::int64_t>("Engine.Tweening.LongTweener");
  BindTweener<Vector2>("Engine.Tweening.Vector2Tweener");
  BindTweener<Vector3>("Engine.Tweening.Vector3Tweener");
  BindTweener<Vector4>("Engine.Tweening.Vector4Tweener");
  BindTweener<Color>("Engine.Tweening.ColorTweener");

  auto seq = Class<Sequence>("Engine.Tweening.Sequence");
  seq.Base<Tween>();
  using SP = std::shared_ptr<Sequence>;
  auto me = [](Sequence& s) { return std::static_pointer_cast<Sequence>(s.shared_from_this()); };
  TweenMembers<Sequence>(seq)
      .Method("Append", [me](Sequence& s, std::shared_ptr<Tween> t) -> SP { s.Append(t); return me(s); })
      .Method("Prepend", [me](Sequence& s, std::shared_ptr<Tween> t) -> SP { s.Prepend(t); return me(s); })
      .Method("Join", [me](Sequence& s, std::shared_ptr<Tween> t) -> SP { s.Join(t); return me(s); })
      .Method("Insert", [me](Sequence& s, float at, std::shared_ptr<Tween> t) -> SP { s.Insert(at, t); return me(s); })
      .Method("AppendInterval", [me](Sequence& s, float secs) -> SP { s.AppendInterval(secs); return me(s); })
      .Method("PrependInterval", [me](Sequence& s, float secs) -> SP { s.PrependInterval(secs); return me(s); })
      .Method("AppendCallback", [me](Sequence& s, TweenCallback f) -> SP { s.AppendCallback(std::move(f)); return me(s); })
      .Method("InsertCallback", [me](Sequence& s, float at, TweenCallback f) -> SP {
        s.InsertCallback(at, std::move(f));
        return me(s);
      });

  Class<Tweens>("Engine.Tweening.Tweens")
      .Static("To", &To<float>)
      .Static("ToLong", &To<std::int64_t>)
      .Static("ToVector2", &To<Vector2>)
      .Static("ToVector3", &To<Vector3>)
      .Static("ToVector4", &To<Vector4>)
      .Static("ToColor", &To<Color>)
      .Static("Sequence", &Tweens::NewSequence)
      .Static("Kill", [](std::shared_ptr<Object> target, bool complete) { return Tweens::Kill(target, complete); },
              Defaults(false))
      .Static("KillById", &Tweens::KillId, Defaults(false))
      .Static("KillAll", &Tweens::KillAll, Defaults(false))
      .Static("Complete", [](std::shared_ptr<Object> target) { return Tweens::Complete(target); })
      .Static("IsTweening", [](std::shared_ptr<Object> target) { return Tweens::IsTweening(target); })
      .Static("TotalPlayingTweens", [] { return static_cast<int>(Tweens::ActiveCount()); })
      .StaticProperty("logLevel", &Tweens::LogLevel, &Tweens::SetLogLevel)
      .Static("Evaluate", [](Ease e, float t) { return Evaluate(e, t); });
}
