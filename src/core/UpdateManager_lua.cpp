#include "core/ScriptAliveFlag.h"
#include "core/UpdateManager.h"
#include "platform/lua/LuaBind.h"

namespace {

// mgr:OnUpdate("+", fn) subscribes, mgr:OnUpdate("-", fn) removes the last
// equal subscription; a script's subscription goes with its environment.
template <Oskrel::CallbackList Oskrel::UpdateManager::*kList>
void EventOp(Oskrel::UpdateManager& m, const std::string& op, Oskrel::CallbackList::Handler h) {
  if (op == "+") (m.*kList).Add(h, Quor::ScriptAliveFlag(h));
  else if (op == "-") (m.*kList).Remove(h);
  else throw platform::lua::ScriptError("event operation must be \"+\" or \"-\", got \"" + op + "\"");
}

}  // namespace

QUOR_LUA_BINDING(OskrelUpdateManager) {
  using Oskrel::UpdateManager;
  Class<UpdateManager>("Oskrel.UpdateManager")
      .StaticProperty("Inst", [] { return UpdateManager::Inst(); })
      .StaticField("destroyed", &UpdateManager::destroyed)
      .Method("OnUpdate", &EventOp<&UpdateManager::OnUpdate>)
      .Method("OnLateUpdate", &EventOp<&UpdateManager::OnLateUpdate>)
      .Method("OnFixedUpdate", &EventOp<&UpdateManager::OnFixedUpdate>)
      .Method("Reset", &UpdateManager::Reset);
}
