#include "network/SocketDriver.h"

#include <optional>

#include "network/ESocketLimit.h"
#include "network/ESocketType.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(QuorSocketDriver) {
  using Quor::ESocketLimit;
  using Quor::ESocketType;
  using Quor::SocketDriver;
  Enum<ESocketType>("Quor.ESocketType").Value("TCP", ESocketType::TCP).Value("UDP", ESocketType::UDP);
  Enum<ESocketLimit>("Quor.ESocketLimit")
      .Value("ReadBufferMin", ESocketLimit::ReadBufferMin)
      .Value("ReadBufferMax", ESocketLimit::ReadBufferMax);
  Class<SocketDriver>("Quor.SocketDriver")
      .StaticProperty("Inst", [] { return SocketDriver::Inst(); })
      .StaticField("ON_ACCEPT", &SocketDriver::ON_ACCEPT)
      .StaticField("ON_CONNECT", &SocketDriver::ON_CONNECT)
      .StaticField("ON_READ", &SocketDriver::ON_READ)
      .StaticProperty("DNS_CACHE",
                      [] {
                        std::map<std::string, std::string> out;
                        for (const auto& [host, address] : SocketDriver::DNS_CACHE) out[host] = address.text;
                        return out;
                      })
      .Static("listen", &SocketDriver::listen)
      .Static("connect", &SocketDriver::connect)
      .Static("recv", &SocketDriver::recv)
      .Static("send",
              [](int id, std::optional<Oskrel::Bytes> chunk) {
                // nil would otherwise read as an empty chunk
                if (!chunk) throw platform::lua::ScriptError("SocketDriver.send: the chunk must be a string");
                return SocketDriver::send(id, std::move(*chunk));
              })
      .Static("closefd", &SocketDriver::closefd)
      .Static("close", &SocketDriver::close)
      .Static("Pump", &SocketDriver::Pump);
}
