#include "network/NetworkManager.h"

#include <stdexcept>

#include "platform/lua/LuaBind.h"

namespace {

using Oskrel::NetworkManager;
using platform::lua::LuaFunction;

// The script function behind LuaDispatch: (true|false), (bytes as a string), ().
struct ScriptDispatch {
  LuaFunction fn;
  void operator()(const NetworkManager::DispatchValue& v) const {
    if (const bool* b = std::get_if<bool>(&v)) fn.Invoke(*b);
    else if (const Oskrel::Bytes* d = std::get_if<Oskrel::Bytes>(&v)) fn.Invoke(*d);
    else fn.Invoke();
  }
};

}  // namespace

QUOR_LUA_BINDING(OskrelNetworkManager) {
  Class<NetworkManager>("Oskrel.NetworkManager")
      .StaticProperty("Inst", [] { return NetworkManager::Inst(); })
      .StaticField("destroyed", &NetworkManager::destroyed)
      .Property(
          "LuaDispatch",
          [](NetworkManager& m) -> LuaFunction {
            const ScriptDispatch* d = m.LuaDispatch.target<ScriptDispatch>();
            return d ? d->fn : LuaFunction();
          },
          [](NetworkManager& m, LuaFunction fn) {
            if (fn.IsNull()) m.LuaDispatch = nullptr;
            else m.LuaDispatch = ScriptDispatch{std::move(fn)};
          })
      .Method("Connect", &NetworkManager::Connect)
      .Method("Reconnect", &NetworkManager::Reconnect)
      .Method("Disconnect", &NetworkManager::Disconnect)
      .Method("Send", &NetworkManager::Send)
      .Method("Reset", &NetworkManager::Reset);
}
