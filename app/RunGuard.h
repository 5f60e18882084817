#pragma once
// `quor run --timeout`: a wall-clock limit on the whole run. Past it, Lua is
// interrupted at its next instruction-count check (a debug hook set only on
// environments created while a guard is active, so a run without the
// option pays nothing) and the host ends the run.

#include <chrono>
#include <string>

struct lua_State;
struct lua_Debug;

namespace Quor::App {

class RunGuard {
 public:
  // Starts the clock; installs the hook on every Lua environment created
  // from now on. One guard at a time.
  explicit RunGuard(double seconds);
  ~RunGuard();
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;

  // Past the limit (also when no Lua code noticed it).
  bool Expired() const;
  // What was running when Lua was interrupted ("Lua @file:line in function
  // name"); empty when the limit passed outside Lua.
  const std::string& Interrupted() const { return interrupted_; }
  double Seconds() const { return seconds_; }

 private:
  static void Hook(lua_State* L, lua_Debug* ar);

  double seconds_;
  std::chrono::steady_clock::time_point deadline_;
  std::string interrupted_;
};

}  // namespace Quor::App
