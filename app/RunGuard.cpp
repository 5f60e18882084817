#include "RunGuard.h"

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>

#include "core/LuaModule.h"

namespace Quor::App {

namespace {

RunGuard* active = nullptr;
// Instructions between two clock reads: cheap, and well under a millisecond.
constexpr int kCheckEvery = 10000;
// How long past the limit a script may go on after its interruption.
constexpr std::chrono::seconds kGrace{1};

}  // namespace

RunGuard::RunGuard(double seconds)
    : seconds_(seconds),
      deadline_(std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds))) {
  active = this;
  LuaModule::SetEnvironmentHook([](lua_State* L) { lua_sethook(L, &RunGuard::Hook, LUA_MASKCOUNT, kCheckEvery); });
}

RunGuard::~RunGuard() {
  LuaModule::SetEnvironmentHook({});
  active = nullptr;
}

bool RunGuard::Expired() const { return std::chrono::steady_clock::now() >= deadline_; }

void RunGuard::Hook(lua_State* L, lua_Debug* ar) {
  if (!active || !active->Expired()) return;
  const auto now = std::chrono::steady_clock::now();
  if (!active->interrupted_.empty() && now - active->deadline_ > kGrace) {
    // Still running long after the first interruption: the script catches
    // the error (pcall in a loop). Nothing else can stop it cleanly.
    std::fprintf(stderr, "quor: timed out after %g s while running %s (the script kept catching the interruption)\n",
                 active->seconds_, active->interrupted_.c_str());
    std::fflush(stderr);
    std::_Exit(3);
  }
  if (active->interrupted_.empty()) {
    std::string where = "Lua";
    if (lua_getinfo(L, "nSl", ar)) {
      where += std::string(" ") + ar->short_src + ":" + std::to_string(ar->currentline);
      if (ar->name) where += std::string(" in function ") + ar->name;
    }
    active->interrupted_ = where;
  }
  // Raised again at every later check, so a script that catches it once
  // still stops at the next one.
  char message[64];
  std::snprintf(message, sizeof message, "run timed out after %g s", active->seconds_);
  luaL_error(L, "%s", message);
}

}  // namespace Quor::App
