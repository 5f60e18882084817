// The HTTP utility as the scripts reach it: CS.Quor.Utils.NetworkManager.Inst.
#include "network/utils/NetworkManager.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(QuorUtilsNetworkManager) {
  using Quor::Utils::NetworkManager;
  using Callback = NetworkManager::Callback;
  Class<NetworkManager>("Quor.Utils.NetworkManager")
      .StaticProperty("Inst", [] { return &NetworkManager::Inst(); })
      .Static("ExistInstance", &NetworkManager::ExistInstance)
      .Static("IsNull", [] { return NetworkManager::IsNull(); })
      .Static("Clear", &NetworkManager::Clear)
      .Field("PostTimeout", &NetworkManager::PostTimeout)
      .Method("Get", &NetworkManager::Get)
      .Method("Post", &NetworkManager::Post)
      .Method("PostJson", &NetworkManager::PostJson)
      .Method("GetPostRequest", &NetworkManager::GetPostRequest)
      .Method("DoPostJson",
              [](NetworkManager& m, std::string url, std::string data, Callback callback, int timeout) {
                return m.DoPostJson(std::move(url), std::move(data), std::move(callback), timeout).Share();
              });
}
