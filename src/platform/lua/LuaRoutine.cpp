#include "platform/lua/LuaRoutine.h"

#include "platform/Log.h"
#include "platform/lua/LuaBind.h"

namespace platform::lua {

LuaRoutine::LuaRoutine(LuaRef thread, int nargs) : pendingArgs_(nargs), thread_(std::move(thread)) {
  if (thread_.IsDisposed()) return;
  core_ = thread_.Core().get();
  lua_State* L = core_->L;
  lua_checkstack(L, 1);
  thread_.Push(L);
  co_ = lua_tothread(L, -1);
  lua_pop(L, 1);
}

YieldValue ToYield(lua_State* L, int idx) {
  if (lua_isnoneornil(L, idx)) return std::monostate{};
  if (UdHeader* h = HeaderAt(L, idx)) {
    if (h->cls && h->cls->toYield) {
      if (auto y = h->cls->toYield(L, idx)) return *y;
    }
    if (h->kind == UdKind::Object) {
      // Native routines, async operations and wait objects pass through.
      if (auto r = SharedFrom<IRoutine>(L, idx)) return r;
      if (auto a = SharedFrom<AsyncOperation>(L, idx)) return a;
      if (auto y = SharedFrom<IYieldObject>(L, idx)) return y;
    }
  }
  auto ref = std::make_shared<LuaValue>(ReadValue(L, idx));
  return OpaqueValue{std::move(ref)};
}

bool LuaRoutine::Step() {
  if (finished_) return false;
  if (!co_ || !core_->alive.load(std::memory_order_acquire)) {
    if (!thread_.IsNull()) Debug::LogError(kDisposedMessage);
    finished_ = true;
    current_ = std::monostate{};
    return false;
  }
  lua_State* L = core_->L;
  lua_State* co = co_;
  int nargs = 0;
  if (!started_) {
    started_ = true;
    nargs = pendingArgs_;
  } else if (lua_gettop(co) != 0) {
    lua_settop(co, 0);  // the yielded values are popped after each step
  }
  int nres = 0;
  int status = lua_resume(co, L, nargs, &nres);
  if (status == LUA_YIELD) {
    current_ = nres > 0 ? ToYield(co, -nres) : YieldValue(std::monostate{});
    lua_pop(co, nres);
    return true;
  }
  finished_ = true;
  current_ = std::monostate{};
  if (status == LUA_OK) {
    lua_settop(co, 0);
    thread_.Dispose();  // a finished coroutine need not stay referenced
    co_ = nullptr;
    return false;
  }
  size_t n = 0;
  const char* s = lua_tolstring(co, -1, &n);
  std::string msg = s ? std::string(s, n) : std::string("(error object is not a string)");
  lua_checkstack(L, 2);
  luaL_traceback(L, co, nullptr, 0);
  std::string tb = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
  lua_pop(L, 1);
  lua_settop(co, 0);
  thread_.Dispose();
  co_ = nullptr;
  throw LuaError(std::move(msg), std::move(tb));
}

namespace {

// util.routine(fn, ...) -> native routine
int UtilRoutine(lua_State* L) {
  return Trampoline(L, [&] {
    if (lua_type(L, 1) != LUA_TFUNCTION) throw ScriptError("util.routine expects a function");
    int nargs = lua_gettop(L) - 1;
    lua_State* co = lua_newthread(L);
    LuaRef ref = LuaRef::FromStack(L, -1);
    lua_pop(L, 1);
    lua_checkstack(co, nargs + 1);
    lua_pushvalue(L, 1);
    lua_xmove(L, co, 1);
    for (int i = 2; i <= nargs + 1; ++i) {
      lua_pushvalue(L, i);
      lua_xmove(L, co, 1);
    }
    auto r = std::make_shared<LuaRoutine>(std::move(ref), nargs);
    Stack<std::shared_ptr<LuaRoutine>>::Push(L, r);
    return 1;
  });
}

// util.isnull(o): nil, a destroyed engine object, or one dropped by the tick.
int UtilIsNull(lua_State* L) {
  lua_pushboolean(L, IsNullAt(L, 1));
  return 1;
}

}  // namespace

int OpenUtil(lua_State* L) {
  lua_newtable(L);
  lua_pushcfunction(L, UtilRoutine);
  lua_setfield(L, -2, "routine");
  lua_pushcfunction(L, UtilIsNull);
  lua_setfield(L, -2, "isnull");
  return 1;
}

}  // namespace platform::lua

// The routine interface and its implementation are reachable from Lua so a
// script can hand one routine to another (yield it, start it).
QUOR_LUA_BINDING(LuaRoutine) {
  using platform::IRoutine;
  Class<IRoutine>("Engine.IRoutine").Method("Step", &IRoutine::Step).Method("Reset", &IRoutine::Reset);
  Class<LuaRoutine>("Engine.LuaRoutine").Base<IRoutine>().Property("Finished", &LuaRoutine::Finished);
}
