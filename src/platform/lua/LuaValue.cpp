#include "platform/lua/LuaValue.h"

#include "platform/Log.h"
#include "platform/lua/LuaBind.h"

namespace platform::lua {

RefSlot::RefSlot(std::shared_ptr<EnvCore> core, int ref, const void* identity)
    : core_(std::move(core)), ref_(ref), identity_(identity) {
  core_->liveRefs.fetch_add(1, std::memory_order_relaxed);
}

RefSlot::~RefSlot() {
  if (ref_ != LUA_NOREF) core_->QueueRelease(ref_);
}

void RefSlot::Release() {
  if (ref_ == LUA_NOREF) return;
  if (EnvAlive()) {
    luaL_unref(core_->L, LUA_REGISTRYINDEX, ref_);
    core_->liveRefs.fetch_sub(1, std::memory_order_relaxed);
  }
  ref_ = LUA_NOREF;
}

LuaRef LuaRef::FromStack(lua_State* L, int idx) {
  LuaRef r;
  if (lua_isnoneornil(L, idx)) return r;
  EnvCore* core = CoreOf(L);
  const void* id = lua_topointer(L, idx);
  lua_pushvalue(L, idx);
  int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  // The core is owned by its LuaEnv; handles share it through the env's pointer.
  r.slot_ = std::make_shared<RefSlot>(core->shared_from_this(), ref, id);
  return r;
}

void LuaRef::Dispose() {
  if (slot_) slot_->Release();
}

lua_State* LuaRef::AcquireSlow() const {
  if (!slot_) {
    Debug::LogError("call through a null Lua reference");
    return nullptr;
  }
  if (!slot_->EnvAlive()) {
    Debug::LogError(kDisposedMessage);
    return nullptr;
  }
  if (slot_->ref() == LUA_NOREF) {
    Debug::LogError("Lua reference disposed");
    return nullptr;
  }
  return slot_->core()->L;  // usable after all
}

bool LuaRef::Push(lua_State* L) const {
  if (!slot_ || !slot_->Usable()) {
    lua_pushnil(L);
    return false;
  }
  if (CoreOf(L) != slot_->core().get()) {
    Debug::LogError("Lua value used in another environment");
    lua_pushnil(L);
    return false;
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, slot_->ref());
  return true;
}

std::vector<LuaValue> LuaFunction::CallArgs(const std::vector<LuaValue>& args) const {
  lua_State* L = Acquire();
  if (!L) return {};
  lua_checkstack(L, static_cast<int>(args.size()) + 4);
  Push(L);
  for (const LuaValue& a : args) PushValue(L, a);
  return CallCollect(L, static_cast<int>(args.size()));
}

size_t LuaTable::Length() const {
  lua_State* L = Acquire();
  if (!L) return 0;
  Push(L);
  size_t n = lua_rawlen(L, -1);
  lua_pop(L, 1);
  return n;
}

std::map<std::string, std::string> LuaTable::ToDictionary() const {
  lua_State* L = Acquire();
  if (!L) return {};
  int top = lua_gettop(L);
  Push(L);
  auto out = Stack<std::map<std::string, std::string>>::Get(L, -1);
  lua_settop(L, top);
  return out;
}

double LuaValue::Number() const {
  if (auto* i = If<int64_t>()) return static_cast<double>(*i);
  if (auto* d = If<double>()) return *d;
  return 0;
}

LuaValue ReadValue(lua_State* L, int idx) {
  switch (lua_type(L, idx)) {
    case LUA_TBOOLEAN:
      return LuaValue(lua_toboolean(L, idx) != 0);
    case LUA_TNUMBER:
      if (lua_isinteger(L, idx)) return LuaValue(static_cast<int64_t>(lua_tointeger(L, idx)));
      return LuaValue(static_cast<double>(lua_tonumber(L, idx)));
    case LUA_TSTRING: {
      size_t n = 0;
      const char* s = lua_tolstring(L, idx, &n);
      return LuaValue(std::string(s, n));
    }
    case LUA_TTABLE:
      return LuaValue(LuaTable(LuaRef::FromStack(L, idx)));
    case LUA_TFUNCTION:
      return LuaValue(LuaFunction(LuaRef::FromStack(L, idx)));
    case LUA_TUSERDATA: {
      Proxy* p = ProxyAt(L, idx);
      if (p && p->released) return LuaValue();
      if (p && p->obj) {
        if (p->owner) return LuaValue(std::shared_ptr<Object>(p->owner, p->obj));
        if (auto sp = p->obj->weak_from_this().lock()) return LuaValue(std::move(sp));
      }
      return LuaValue(LuaRef::FromStack(L, idx));
    }
    case LUA_TNIL:
    case LUA_TNONE:
      return LuaValue();
    default:
      return LuaValue(LuaRef::FromStack(L, idx));
  }
}

void PushValue(lua_State* L, const LuaValue& v) {
  std::visit(
      [L](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, std::monostate>) lua_pushnil(L);
        else if constexpr (std::is_same_v<X, bool>) lua_pushboolean(L, x);
        else if constexpr (std::is_same_v<X, int64_t>) lua_pushinteger(L, x);
        else if constexpr (std::is_same_v<X, double>) lua_pushnumber(L, x);
        else if constexpr (std::is_same_v<X, std::string>) lua_pushlstring(L, x.data(), x.size());
        else if constexpr (std::is_same_v<X, std::shared_ptr<Object>>) Stack<X>::Push(L, x);
        else x.Push(L);
      },
      static_cast<const LuaValue::Base&>(v));
}

std::vector<LuaValue> CallCollect(lua_State* L, int nargs) {
  int fn = lua_gettop(L) - nargs;
  lua_pushcfunction(L, MessageHandler);
  lua_insert(L, fn);
  if (lua_pcall(L, nargs, LUA_MULTRET, fn) != LUA_OK) ThrowCallError(L, fn - 1);
  int top = lua_gettop(L);
  std::vector<LuaValue> out;
  out.reserve(static_cast<size_t>(top - fn));
  for (int i = fn + 1; i <= top; ++i) out.push_back(ReadValue(L, i));
  lua_settop(L, fn - 1);
  return out;
}

}  // namespace platform::lua
