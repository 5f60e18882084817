/*
 * Creates, configures and closes a Lua state, and keeps its reference bookkeeping. The constructor
 * ties the state to the shared EnvCore through the allocator argument and the extra space, runs
 * Setup protected, then parks the message handler at the bottom of the stack. After that,
 * operations test the alive flag first and fall back to an empty or zero result, or do nothing,
 * once Dispose has cleared it. Handles dropped elsewhere queue their references in the core, and
 * Tick must be called regularly to free them.
 */
#include "platform/lua/LuaEnv.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/lua/LuaBind.h"

// The engine object base, value types and waits ship with the layer; keep
// their bindings linked.

namespace platform::lua {

namespace {

std::atomic<uint64_t> g_generation{0};

// Lua passes a kind tag, not a size, in osize when ptr is null, so the old size is subtracted only
// for an existing block. Growing 100 bytes to 160 gives -100 + 160 = +60. If realloc fails the old
// block is still live, so its 100 bytes are added back. Resizes count as allocations too.
void* Allocate(void* ud, void* ptr, size_t osize, size_t nsize) {
  auto* core = static_cast<EnvCore*>(ud);
  if (ptr) core->bytesInUse -= osize;
  if (nsize == 0) {
    std::free(ptr);
    return nullptr;
  }
  void* p = std::realloc(ptr, nsize);
  if (p) {
    core->bytesInUse += nsize;
    ++core->allocations;
  } else if (ptr) {
    core->bytesInUse += osize;
  }
  return p;
}

// Lua calls this for an error raised outside any protected call, where there is nowhere to return
// to, so the process ends after logging.
int Panic(lua_State* L) {
  const char* msg = lua_tostring(L, -1);
  Debug::LogError(std::string("Lua panic: ") + (msg ? msg : "?"));
  std::abort();
}

// The one searcher after package.preload: asks the custom loaders in order.
int CustomSearcher(lua_State* L) {
  return Trampoline(L, [&] {
    size_t len = 0;
    const char* s = lua_tolstring(L, 1, &len);
    if (!s) throw ScriptError("module name must be a string");
    std::string name(s, len);
    EnvCore* core = CoreOf(L);
    for (const Loader& loader : core->loaders) {
      // Each loader gets a fresh copy, so one that rewrites the path and then declines does not
      // affect the next.
      std::string path = name;
      std::optional<std::string> bytes = loader(path);
      if (!bytes) continue;
      std::string chunkName = "@" + path;
      // Mode "t" accepts source text only and refuses precompiled chunks. The leading "@" makes
      // Lua report the rest as a file name in messages and tracebacks.
      int status = luaL_loadbufferx(L, bytes->data(), bytes->size(), chunkName.c_str(), "t");
      if (status != LUA_OK) {
        std::string err = "error loading module '" + name + "' from '" + path + "':\n\t" +
                          (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
        lua_pop(L, 1);
        throw ScriptError(err);
      }
      lua_pushlstring(L, path.data(), path.size());
      return 2;
    }
    std::string miss = "no custom loader for '" + name + "'";
    lua_pushlstring(L, miss.data(), miss.size());
    return 1;
  });
}

// Opens the libraries and installs the registry; runs protected.
int Setup(lua_State* L) {
  return Trampoline(L, [&] {
    luaL_openlibs(L);
    EnvCore* core = CoreOf(L);

    // Weak values let a proxy be collected although the cache still lists it. luaL_ref pops the
    // table and anchors it in the registry.
    lua_newtable(L);  // identity cache, weak values
    lua_newtable(L);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    core->cacheRef = luaL_ref(L, LUA_REGISTRYINDEX);

    Registry::Instance().Install(L);

    // Modules come from package.preload and the custom loaders only.
    lua_getglobal(L, "package");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "path");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "cpath");
    lua_getfield(L, -1, "searchers");
    // Slot 1, the package.preload searcher, stays. Slot 2 is replaced and the rest are cleared
    // from the top down, so the list never has a hole: with four searchers, 4 goes first, then 3.
    lua_pushcfunction(L, CustomSearcher);
    lua_rawseti(L, -2, 2);
    for (lua_Integer i = static_cast<lua_Integer>(lua_rawlen(L, -1)); i > 2; --i) {
      lua_pushnil(L);
      lua_rawseti(L, -2, i);
    }
    lua_pop(L, 1);
    lua_getfield(L, -1, "preload");
    lua_pushcfunction(L, OpenUtil);
    lua_setfield(L, -2, "util");
    lua_pop(L, 2);
    return 0;
  });
}

}  // namespace

// The extra space must be filled before Setup runs, because Setup and CustomSearcher find the core
// through CoreOf. Setup leaves no results, so the handler pushed last lands at index 1, which is
// kHandlerSlot.
LuaEnv::LuaEnv() : core_(std::make_shared<EnvCore>()) {
  core_->generation = ++g_generation;
  lua_State* L = lua_newstate(Allocate, core_.get());
  if (!L) throw std::bad_alloc();
  *static_cast<EnvCore**>(lua_getextraspace(L)) = core_.get();
  lua_atpanic(L, Panic);
  core_->L = L;
  core_->alive.store(true, std::memory_order_release);
  lua_pushcfunction(L, Setup);
  ProtectedCall(L, 0, 0);
  lua_pushcfunction(L, MessageHandler);  // stays at kHandlerSlot
}

LuaEnv::~LuaEnv() { Dispose(); }

void LuaEnv::Dispose() {
  // The exchange lets just one caller close the state. Clearing the flag before lua_close also
  // means that handles dropped by finalizers during the close are turned away by QueueRelease.
  if (!core_->alive.exchange(false, std::memory_order_acq_rel)) return;
  lua_close(core_->L);
  core_->L = nullptr;
  core_->proxies = nullptr;
  core_->proxyCount = 0;
  core_->loaders.clear();
  std::lock_guard lock(core_->releaseMu);
  core_->pendingRelease.clear();
}

bool LuaEnv::IsDisposed() const { return !core_->alive.load(std::memory_order_acquire); }

lua_State* LuaEnv::State() const { return IsDisposed() ? nullptr : core_->L; }

std::vector<LuaValue> LuaEnv::DoString(std::string_view chunk, const std::string& chunkName) {
  LuaFunction f = LoadString(chunk, chunkName);
  if (f.IsNull()) return {};
  return f.Call();
}

LuaFunction LuaEnv::LoadString(std::string_view chunk, const std::string& chunkName) {
  if (!CheckAlive(core_)) return {};
  lua_State* L = core_->L;
  // A compile failure has no running call behind it, so the LuaError carries an empty traceback.
  if (luaL_loadbufferx(L, chunk.data(), chunk.size(), chunkName.c_str(), "t") != LUA_OK) {
    std::string msg = lua_tostring(L, -1) ? lua_tostring(L, -1) : "syntax error";
    lua_pop(L, 1);
    throw LuaError(std::move(msg), {});
  }
  LuaFunction f(LuaRef::FromStack(L, -1));
  lua_pop(L, 1);
  return f;
}

void LuaEnv::AddLoader(Loader loader) {
  if (!CheckAlive(core_)) return;
  core_->loaders.push_back(std::move(loader));
}

// Writes package.preload[name], so a repeated name replaces the earlier opener. A module that was
// already required stays cached in package.loaded.
void LuaEnv::AddBuildin(const std::string& name, lua_CFunction open) {
  if (!CheckAlive(core_)) return;
  lua_State* L = core_->L;
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "preload");
  lua_pushcfunction(L, open);
  lua_setfield(L, -2, name.c_str());
  lua_pop(L, 2);
}

LuaTable LuaEnv::Global() const {
  if (!CheckAlive(core_)) return {};
  lua_State* L = core_->L;
  lua_pushglobaltable(L);
  LuaTable t(LuaRef::FromStack(L, -1));
  lua_pop(L, 1);
  return t;
}

LuaTable LuaEnv::NewTable() const {
  if (!CheckAlive(core_)) return {};
  lua_State* L = core_->L;
  lua_newtable(L);
  // The reference is taken before the pop; otherwise nothing would keep the new table from being
  // collected.
  LuaTable t(LuaRef::FromStack(L, -1));
  lua_pop(L, 1);
  return t;
}

namespace {
int ClampGC(int v) { return std::clamp(v, 0, 1023); }
}  // namespace

void LuaEnv::SetGCPause(int pause) {
  if (CheckAlive(core_)) lua_gc(core_->L, LUA_GCSETPAUSE, ClampGC(pause));
}
void LuaEnv::SetGCStepMultiplier(int stepmul) {
  if (CheckAlive(core_)) lua_gc(core_->L, LUA_GCSETSTEPMUL, ClampGC(stepmul));
}
// The current value is obtained by setting 0, which returns the previous one, and then putting
// that back. No Lua code runs between the two calls.
int LuaEnv::GCPause() const {
  if (IsDisposed()) return 0;
  int prev = lua_gc(core_->L, LUA_GCSETPAUSE, 0);
  lua_gc(core_->L, LUA_GCSETPAUSE, prev);
  return prev;
}
int LuaEnv::GCStepMultiplier() const {
  if (IsDisposed()) return 0;
  int prev = lua_gc(core_->L, LUA_GCSETSTEPMUL, 0);
  lua_gc(core_->L, LUA_GCSETSTEPMUL, prev);
  return prev;
}
void LuaEnv::RestartGC() {
  if (CheckAlive(core_)) lua_gc(core_->L, LUA_GCRESTART);
}
void LuaEnv::StopGC() {
  if (CheckAlive(core_)) lua_gc(core_->L, LUA_GCSTOP);
}
void LuaEnv::FullGC() {
  if (CheckAlive(core_)) lua_gc(core_->L, LUA_GCCOLLECT);
}
double LuaEnv::MemoryKB() const {
  if (IsDisposed()) return 0;
  // LUA_GCCOUNT gives whole kilobytes and LUA_GCCOUNTB the remaining bytes: 2 and 512 make 2.5.
  return lua_gc(core_->L, LUA_GCCOUNT) + lua_gc(core_->L, LUA_GCCOUNTB) / 1024.0;
}

// Swapping the queue out keeps the lock short, so other threads can go on dropping handles while
// slots are freed; what they add waits for the next tick. Each reference must be queued once only,
// since a freed slot number can be handed out again.
void LuaEnv::Tick() {
  if (!CheckAlive(core_)) return;
  std::vector<int> pending;
  {
    std::lock_guard lock(core_->releaseMu);
    pending.swap(core_->pendingRelease);
  }
  for (int ref : pending) {
    luaL_unref(core_->L, LUA_REGISTRYINDEX, ref);
    core_->liveRefs.fetch_sub(1, std::memory_order_relaxed);
  }
  ReleaseDestroyed(core_->L);
}

// Includes references that are queued but not yet freed by Tick.
long LuaEnv::ReferenceCount() const { return core_->liveRefs.load(std::memory_order_relaxed); }

size_t LuaEnv::PendingReleaseCount() const {
  std::lock_guard lock(core_->releaseMu);
  return core_->pendingRelease.size();
}

size_t LuaEnv::ProxyCount() const { return core_->proxyCount; }

}  // namespace platform::lua
