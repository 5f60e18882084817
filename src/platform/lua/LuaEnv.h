#pragma once
// One Lua environment: the state, its loaders, collector control, the
// reference-maintenance tick and disposal. Main thread only, except that
// handles into it may be dropped on any thread.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lua/LuaCore.h"
#include "platform/lua/LuaValue.h"

namespace platform::lua {

class LuaEnv {
 public:
  // A state with the standard libraries, every registered type under CS, the
  // layer's own modules in package.preload and no file-system searchers.
  LuaEnv();
  ~LuaEnv();
  LuaEnv(const LuaEnv&) = delete;
  LuaEnv& operator=(const LuaEnv&) = delete;

  // Closes the state; every handle into it turns inert. Idempotent.
  void Dispose();
  bool IsDisposed() const;

  // The raw state, for extension libraries; null once disposed.
  lua_State* State() const;
  const std::shared_ptr<EnvCore>& Core() const { return core_; }
  // Distinct for every environment of the process.
  uint64_t Generation() const { return core_->generation; }

  // Runs a chunk; all its results. A Lua error throws LuaError.
  std::vector<LuaValue> DoString(std::string_view chunk, const std::string& chunkName = "chunk");
  // Compiles a chunk without running it; a syntax error throws LuaError.
  LuaFunction LoadString(std::string_view chunk, const std::string& chunkName = "chunk");

  // Loaders are asked in the order added, after package.preload, for every
  // required module. One may rewrite the path; the chunk is named
  // "@" + the rewritten path.
  void AddLoader(Loader loader);
  // A module opened on its first require.
  void AddBuildin(const std::string& name, lua_CFunction open);

  LuaTable Global() const;
  LuaTable NewTable() const;
  // A global read as T (a delegate type reads nil and non-functions as null).
  template <class T>
  T GetGlobal(const std::string& name) const {
    return Global().Get<T>(name);
  }
  template <class V>
  void SetGlobal(const std::string& name, const V& value) const {
    Global().Set(name, value);
  }
  // Dotted path from the globals; a missing intermediate gives T's default.
  template <class T>
  T GetInPath(std::string_view path) const {
    return Global().GetInPath<T>(path);
  }

  // Collector. Lua keeps pause and step multiplier as value/4 in one byte,
  // so values are clamped to 0..1023 (10,000 would wrap to an effective 784;
  // it becomes 1023, which reads back as 1020).
  void SetGCPause(int pause);
  void SetGCStepMultiplier(int stepmul);
  int GCPause() const;
  int GCStepMultiplier() const;
  void RestartGC();
  void StopGC();
  void FullGC();
  // Memory in use by the state, in kilobytes.
  double MemoryKB() const;

  // Reference maintenance, not a collector step: releases the registry
  // references of dropped handles and the strong references of proxies whose
  // engine object was destroyed.
  void Tick();
  long ReferenceCount() const;
  size_t PendingReleaseCount() const;
  size_t ProxyCount() const;

 private:
  std::shared_ptr<EnvCore> core_;
};

// The layer's "util" module (util.routine, util.isnull).
int OpenUtil(lua_State* L);

}  // namespace platform::lua
