#pragma once
// Internals shared by the binding layer: the environment core every holder
// keeps alive, the userdata layouts, and the error types. Lua is built as C,
// so a Lua error is a longjmp: every Lua-facing C function runs its body
// through Trampoline, which turns C++ exceptions into Lua errors only after
// the body's locals are gone.

#include <lua.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
class Object;
}

namespace platform::lua {

// The root table through which scripts reach registered types: CS.Quor.Main.
inline constexpr const char* kRootName = "CS";
// Logged when a holder is used after its environment was disposed.
inline constexpr const char* kDisposedMessage = "Lua environment disposed";

// A Lua error surfacing in native code: the message and the Lua traceback.
class LuaError : public std::runtime_error {
 public:
  LuaError(std::string message, std::string traceback)
      : std::runtime_error(message), traceback_(std::move(traceback)) {}
  const std::string& traceback() const { return traceback_; }

 private:
  std::string traceback_;
};

// Thrown by conversions and checks inside native functions called from Lua;
// the trampoline turns it into a Lua error with this text.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ClassInfo;
struct Proxy;

// A custom module loader: may rewrite the path (the chunk is named after it).
using Loader = std::function<std::optional<std::string>(std::string& path)>;

// State shared by the environment and every handle into it. It outlives the
// lua_State: handles test `alive` before touching the state.
struct EnvCore : std::enable_shared_from_this<EnvCore> {
  lua_State* L = nullptr;
  std::atomic<bool> alive{false};
  uint64_t generation = 0;

  // Registry references whose holders were dropped (any thread); released
  // by the main thread in Tick.
  std::mutex releaseMu;
  std::vector<int> pendingRelease;
  std::atomic<long> liveRefs{0};  // registry references not yet released

  int cacheRef = LUA_NOREF;  // weak-valued identity cache: address -> proxy
  Proxy* proxies = nullptr;  // every live object proxy, for the tick
  size_t proxyCount = 0;
  std::vector<Loader> loaders;
  size_t bytesInUse = 0;   // tracked by the state's allocator
  size_t allocations = 0;  // allocations made by the state, for tests

  void QueueRelease(int ref);
};

inline EnvCore* CoreOf(lua_State* L) { return *static_cast<EnvCore**>(lua_getextraspace(L)); }

// Common head of every userdata this layer creates, so a userdata from an
// extension library is never mistaken for one of ours.
inline constexpr uint32_t kMagic = 0x51554f52;
enum class UdKind : uint32_t { Object, Value, Callable };

struct UdHeader {
  uint32_t magic = kMagic;
  UdKind kind = UdKind::Object;
  const ClassInfo* cls = nullptr;
};

// A native object seen from Lua. `ptr` is typed as cls's C++ type.
struct Proxy {
  UdHeader head;
  void* ptr = nullptr;            // null once released (destroyed and ticked)
  platform::Object* obj = nullptr;  // the same object, when it is an engine object
  std::shared_ptr<void> owner;    // the strong reference; empty when unowned
  const void* key = nullptr;      // identity-cache key; null once released
  bool released = false;          // destroyed object dropped by the tick
  bool linked = false;
  Proxy* prev = nullptr;
  Proxy* next = nullptr;
};

// A value type copied into Lua; the value follows the header.
template <class T>
struct ValueBox {
  UdHeader head;
  T value;
};

inline UdHeader* HeaderAt(lua_State* L, int idx) {
  if (lua_type(L, idx) != LUA_TUSERDATA) return nullptr;
  if (lua_rawlen(L, idx) < sizeof(UdHeader)) return nullptr;
  auto* h = static_cast<UdHeader*>(lua_touserdata(L, idx));
  return h->magic == kMagic ? h : nullptr;
}

inline Proxy* ProxyAt(lua_State* L, int idx) {
  UdHeader* h = HeaderAt(L, idx);
  return h && h->kind == UdKind::Object ? reinterpret_cast<Proxy*>(h) : nullptr;
}

// Message handler for protected calls: appends the traceback.
int MessageHandler(lua_State* L);

// The environment keeps the message handler at this index of the main
// state's stack for its whole life, so calls made from native code outside
// any Lua frame need not push one per call.
inline constexpr int kHandlerSlot = 1;

// Readies a protected call from native code with the stack at `top`: makes
// room for `need` more slots and returns the message handler's index, the
// fixed slot when it holds the handler, else a handler pushed on top (then
// above `top`, for the caller to drop with the results). Lua guarantees
// LUA_MINSTACK slots above every frame's base, so the common case skips
// lua_checkstack.
inline int PrepareCall(lua_State* L, int top, int need) {
  if (top + need + 1 > LUA_MINSTACK) lua_checkstack(L, need + 1);
  if (top >= kHandlerSlot && lua_tocfunction(L, kHandlerSlot) == MessageHandler) return kHandlerSlot;
  lua_pushcfunction(L, MessageHandler);
  return top + 1;
}

// The error message on top of the stack after a protected call with the
// message handler, with the traceback split off into `traceback` when given;
// the stack is restored to `top`.
std::string PopCallError(lua_State* L, int top, std::string* traceback = nullptr);

// Protected calls of argument-less functions by registry reference, one
// after another from native code, with the stack readied and the message
// handler found once for the whole batch (a dispatcher calling many script
// callbacks a frame). The stack is back at its height when the batch ends;
// a closed state is not touched then.
class CallBatch {
 public:
  // `core` must be alive.
  explicit CallBatch(EnvCore* core) : core_(core), L_(core->L), top_(lua_gettop(L_)) {
    msgh_ = PrepareCall(L_, top_, 1);
    base_ = lua_gettop(L_);
  }
  ~CallBatch() {
    if (core_->alive.load(std::memory_order_acquire)) lua_settop(L_, top_);
  }
  CallBatch(const CallBatch&) = delete;
  CallBatch& operator=(const CallBatch&) = delete;

  // Calls the function held by `ref` of the batch's (still alive) state;
  // false with the message in `error` when it raised.
  bool Call(int ref, std::string& error) {
    lua_rawgeti(L_, LUA_REGISTRYINDEX, ref);
    if (lua_pcall(L_, 0, 0, msgh_) == LUA_OK) [[likely]]
      return true;
    error = PopCallError(L_, base_);
    return false;
  }

 private:
  EnvCore* const core_;
  lua_State* const L_;
  const int top_;
  int msgh_ = 0;
  int base_ = 0;  // the height during the batch: above a handler pushed for it
};

// Protected call of the function below `nargs` arguments on the stack with
// the message handler; a Lua error becomes LuaError, the stack is restored
// to below the function. On success the results are left on the stack.
void ProtectedCall(lua_State* L, int nargs, int nresults);

// t[name] for the table on top, through metamethods (protected); pushes the
// value and returns false (pushing nil) when the lookup raised.
bool GetFieldProtected(lua_State* L, const char* name);
// (table, key) on top -> the value, through metamethods; a failing
// metamethod is logged and reads as nil.
bool GetProtected(lua_State* L);
// (table, key, value) on top -> popped after table[key] = value.
bool SetProtected(lua_State* L);

// Runs `body` for a Lua C function; C++ exceptions become Lua errors after
// every local of the body is destroyed.
template <class F>
int Trampoline(lua_State* L, F&& body) {
  int n = -1;
  {
    try {
      n = body();
    } catch (const std::exception& e) {
      lua_pushstring(L, e.what());
    } catch (...) {
      lua_pushliteral(L, "unknown native exception");
    }
  }
  if (n < 0) return lua_error(L);
  return n;
}

// Logs the disposed-environment error; returns false when the core is gone.
bool CheckAlive(const std::shared_ptr<EnvCore>& core);

}  // namespace platform::lua
