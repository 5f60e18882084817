#pragma once
// Drives an Oskrel::NetworkManager the way the scripts do: one dispatch
// function that records every event of the link.

#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "network/NetworkManager.h"

namespace nettest {

struct ScriptClient {
  Oskrel::NetworkManager net;
  std::vector<std::string> events;  // "true", "false", "()", "data"
  std::vector<uint8_t> received;
  std::function<void(const Oskrel::NetworkManager::DispatchValue&)> also;

  ScriptClient() { Attach(); }
  void Attach() {
    net.LuaDispatch = [this](const Oskrel::NetworkManager::DispatchValue& v) {
      if (std::holds_alternative<bool>(v)) {
        events.push_back(std::get<bool>(v) ? "true" : "false");
      } else if (std::holds_alternative<std::monostate>(v)) {
        events.push_back("()");
      } else {
        const auto& d = std::get<Oskrel::Bytes>(v);
        events.push_back("data");
        received.insert(received.end(), d.begin(), d.end());
      }
      if (also) also(v);
    };
  }
  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

}  // namespace nettest
