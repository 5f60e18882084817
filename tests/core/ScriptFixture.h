#pragma once
// A runtime with the host's Lua environment launched from modules kept in
// memory (the device loader), for tests that drive the scripted pieces
// through the real binding.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/LuaModule.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "platform/lua/LuaBind.h"


namespace scripttest {

class ScriptFixture : public ::testing::Test {
 protected:
  ScriptFixture() {
    modules["Luac/Bootstrap"] = "-- each test loads its own modules";
    Quor::LuaModule::SetDeviceLoader([this](const std::string& path) -> std::optional<std::string> {
      auto it = modules.find(path);
      if (it == modules.end()) return std::nullopt;
      return it->second;
    });
    Launch();
  }
  ~ScriptFixture() override { Quor::LuaModule::SetDeviceLoader({}); }

  // A fresh environment (the old one is retired and disposed at the end of
  // the frame).
  void Launch() {
    Quor::LuaModule::Inst()->LaunchLua();
    env = Quor::LuaModule::Inst()->LuaEnv();
  }

  // The first result of a chunk as text ("nil" for none).
  std::string Eval(const std::string& code) {
    auto r = env->DoString(code);
    if (r.empty()) return "nil";
    if (auto* s = r[0].If<std::string>()) return *s;
    return Describe(r[0]);
  }

  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) rt.Tick(dt);
  }

  platform::Runtime rt;
  platform::LogCapture log;
  std::map<std::string, std::string> modules;
  std::shared_ptr<platform::lua::LuaEnv> env;

 private:
  static std::string Describe(const platform::lua::LuaValue& v) {
    if (v.IsNil()) return "nil";
    if (auto* b = v.If<bool>()) return *b ? "true" : "false";
    if (auto* i = v.If<int64_t>()) return std::to_string(*i);
    if (auto* d = v.If<double>()) return std::to_string(*d);
    return "<value>";
  }
};

}  // namespace scripttest
