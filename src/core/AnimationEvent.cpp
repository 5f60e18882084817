#include "core/AnimationEvent.h"

#include <exception>

#include "core/LuaModule.h"
#include "platform/Log.h"
#include "platform/lua/LuaBind.h"

namespace AnimEvents {

void AnimationEvent::Describe(platform::TypeBuilder<AnimationEvent>& b) {
  b.Message("TriggerLuaEvent", &AnimationEvent::TriggerLuaEvent);
}

void AnimationEvent::TriggerLuaEvent(const std::string& evn_name) {
  auto env = Quor::LuaModule::Inst()->LuaEnv();
  if (!env || env->IsDisposed()) return;
  // A function of a replaced environment must not be called.
  if (luaEvent_ && generation_ != env->Generation()) luaEvent_ = nullptr;
  if (!luaEvent_) {
    luaEvent_ = env->GetGlobal<platform::Delegate<void(std::string)>>("GlobalEvent");
    generation_ = env->Generation();
    if (!luaEvent_) return;
  }
  try {
    luaEvent_(evn_name);
  } catch (const std::exception& e) {
    platform::Debug::LogError(e.what(), this);
  }
}

}  // namespace AnimEvents
