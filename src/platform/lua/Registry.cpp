#include "platform/lua/Registry.h"

#include <algorithm>
#include <new>

#include "platform/lua/LuaBind.h"

namespace platform::lua {

namespace {

// Registry keys (addresses only).
char kOpaqueKey;
char kCallableKey;

struct CallableBox {
  UdHeader head;
  std::function<int(lua_State*)> fn;
  const void* key;
};

std::string TypeName(const Proxy* p) {
  if (p->head.cls) return p->head.cls->fullName;
  if (p->obj && !p->released) return std::string(p->obj->GetType().fullName);
  return "object";
}

bool Dead(const Proxy* p) { return p->released || (p->obj && p->obj->IsDestroyed()); }

std::string KeyText(lua_State* L, int idx) {
  size_t n = 0;
  const char* s = lua_type(L, idx) == LUA_TSTRING ? lua_tolstring(L, idx, &n) : nullptr;
  return s ? std::string(s, n) : std::string("?");
}

void Unlink(EnvCore* core, Proxy* p) {
  if (!p->linked) return;
  if (p->prev) p->prev->next = p->next;
  else core->proxies = p->next;
  if (p->next) p->next->prev = p->prev;
  p->prev = p->next = nullptr;
  p->linked = false;
  --core->proxyCount;
}

int Dispatch(lua_State* L, const MethodInfo& mi, int first, bool meta) {
  int nargs = std::max(0, lua_gettop(L) - first + 1);
  const Overload* best = nullptr;
  int bestScore = 0;
  for (const Overload& o : mi.overloads) {
    int n = meta ? std::min(nargs, o.maxArgs) : nargs;
    int s = o.score(L, first, n);
    if (s > bestScore) {
      best = &o;
      bestScore = s;
    }
  }
  if (!best) throw ScriptError("invalid arguments to " + mi.qualified + "!");
  return best->call(L, first, meta ? std::min(nargs, best->maxArgs) : nargs);
}

int MethodCall(lua_State* L) {
  auto* mi = static_cast<const MethodInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
  return Trampoline(L, [&] { return Dispatch(L, *mi, mi->isStatic ? 1 : 2, false); });
}

int MetaCall(lua_State* L) {
  auto* mi = static_cast<const MethodInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
  return Trampoline(L, [&] { return Dispatch(L, *mi, 1, true); });
}

int Construct(lua_State* L) {
  auto* mi = static_cast<const MethodInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
  return Trampoline(L, [&] { return Dispatch(L, *mi, 2, false); });
}

// Looks key 2 up in the member table (upvalue 1): a property's descriptor,
// or null with the plain member (method, constant, nil) left on the stack.
const PropertyInfo* MemberAt(lua_State* L) {
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TLIGHTUSERDATA) return nullptr;
  auto* pi = static_cast<const PropertyInfo*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return pi;
}

// (self, key): members of the runtime type, after the destroyed check.
int InstanceIndex(lua_State* L) {
  return Trampoline(L, [&] {
    UdHeader* h = HeaderAt(L, 1);
    if (h && h->kind == UdKind::Object) {
      auto* p = reinterpret_cast<Proxy*>(h);
      if (Dead(p)) throw ScriptError("object destroyed: " + TypeName(p) + "." + KeyText(L, 2));
    }
    lua_settop(L, 2);
    if (const PropertyInfo* pi = MemberAt(L)) {
      if (!pi->get) throw ScriptError("cannot read " + pi->qualified);
      pi->get(L);
    }
    return 1;
  });
}

// (self, key, value)
int InstanceNewIndex(lua_State* L) {
  return Trampoline(L, [&] {
    UdHeader* h = HeaderAt(L, 1);
    if (h && h->kind == UdKind::Object) {
      auto* p = reinterpret_cast<Proxy*>(h);
      if (Dead(p)) throw ScriptError("object destroyed: " + TypeName(p) + "." + KeyText(L, 2));
    }
    lua_settop(L, 3);
    if (const PropertyInfo* pi = MemberAt(L); pi && pi->set) {
      pi->set(L);
      return 0;
    }
    // The type is named only for the error: making its text on every set
    // cost more than many sets themselves.
    std::string type = "object";
    if (h && h->kind == UdKind::Object) {
      type = TypeName(reinterpret_cast<Proxy*>(h));
    } else if (h && h->cls) {
      type = h->cls->fullName;
    }
    throw ScriptError("cannot set " + type + "." + KeyText(L, 2));
  });
}

// (classTable, key): statics, constants, then instance methods.
int StaticIndex(lua_State* L) {
  return Trampoline(L, [&] {
    lua_settop(L, 2);
    if (const PropertyInfo* pi = MemberAt(L)) {
      if (!pi->get) throw ScriptError("cannot read " + pi->qualified);
      pi->get(L);
    }
    return 1;
  });
}

int StaticNewIndex(lua_State* L) {
  return Trampoline(L, [&] {
    lua_settop(L, 3);
    if (const PropertyInfo* pi = MemberAt(L); pi && pi->set) {
      pi->set(L);
      return 0;
    }
    auto* name = static_cast<const std::string*>(lua_touserdata(L, lua_upvalueindex(2)));
    throw ScriptError("cannot set " + *name + "." + KeyText(L, 2));
  });
}

int ProxyGc(lua_State* L) {
  Proxy* p = ProxyAt(L, 1);
  if (!p) return 0;
  Unlink(CoreOf(L), p);
  p->~Proxy();
  p->head.magic = 0;  // a resurrected userdata is no longer ours
  return 0;
}

int ProxyEq(lua_State* L) {
  Proxy* a = ProxyAt(L, 1);
  Proxy* b = ProxyAt(L, 2);
  lua_pushboolean(L, a && b && a->key && a->key == b->key);
  return 1;
}

int ProxyToString(lua_State* L) {
  return Trampoline(L, [&] {
    Proxy* p = ProxyAt(L, 1);
    std::string s = p ? TypeName(p) : std::string("userdata");
    if (p && p->obj && !Dead(p)) s += ": " + p->obj->Name();
    else if (p && Dead(p)) s += ": destroyed";
    lua_pushlstring(L, s.data(), s.size());
    return 1;
  });
}

int ValueToString(lua_State* L) {
  UdHeader* h = HeaderAt(L, 1);
  if (h && h->cls) lua_pushlstring(L, h->cls->fullName.data(), h->cls->fullName.size());
  else lua_pushliteral(L, "value");
  return 1;
}

int CallableCall(lua_State* L) {
  UdHeader* h = HeaderAt(L, 1);
  if (!h || h->kind != UdKind::Callable) return luaL_error(L, "not a native callback");
  auto* box = reinterpret_cast<CallableBox*>(h);
  return Trampoline(L, [&] { return box->fn(L); });
}

int CallableGc(lua_State* L) {
  UdHeader* h = HeaderAt(L, 1);
  if (!h || h->kind != UdKind::Callable) return 0;
  auto* box = reinterpret_cast<CallableBox*>(h);
  box->~CallableBox();
  return 0;
}

int CallableEq(lua_State* L) {
  UdHeader* a = HeaderAt(L, 1);
  UdHeader* b = HeaderAt(L, 2);
  bool eq = a && b && a->kind == UdKind::Callable && b->kind == UdKind::Callable &&
            reinterpret_cast<CallableBox*>(a)->key &&
            reinterpret_cast<CallableBox*>(a)->key == reinterpret_cast<CallableBox*>(b)->key;
  lua_pushboolean(L, eq);
  return 1;
}

void SetField(lua_State* L, const char* name, lua_CFunction f) {
  lua_pushcfunction(L, f);
  lua_setfield(L, -2, name);
}

void PushMethod(lua_State* L, const MethodInfo* mi, lua_CFunction f) {
  lua_pushlightuserdata(L, const_cast<MethodInfo*>(mi));
  lua_pushcclosure(L, f, 1);
}

// Places the value on top at the dotted path under the table at root.
void Place(lua_State* L, int root, const std::string& fullName) {
  int value = lua_gettop(L);
  lua_pushvalue(L, root);
  size_t start = 0;
  for (;;) {
    size_t dot = fullName.find('.', start);
    std::string seg = fullName.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (dot == std::string::npos) {
      lua_pushlstring(L, seg.data(), seg.size());
      lua_pushvalue(L, value);
      lua_rawset(L, -3);
      break;
    }
    lua_pushlstring(L, seg.data(), seg.size());
    if (lua_rawget(L, -2) != LUA_TTABLE) {
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushlstring(L, seg.data(), seg.size());
      lua_pushvalue(L, -2);
      lua_rawset(L, -4);
    }
    lua_remove(L, -2);
    start = dot + 1;
  }
  lua_settop(L, value - 1);
}

}  // namespace

MethodInfo& ClassInfo::Method(const std::string& name, bool isStatic) {
  auto& table = isStatic ? staticMethods : methods;
  auto it = table.find(name);
  if (it != table.end()) return *it->second;
  methodStore.push_back(std::make_unique<MethodInfo>());
  MethodInfo* mi = methodStore.back().get();
  mi->name = name;
  mi->qualified = fullName + "." + name;
  mi->isStatic = isStatic;
  table[name] = mi;
  return *mi;
}

Registry& Registry::Instance() {
  static Registry r;
  return r;
}

ClassInfo& Registry::Define(std::type_index type, const std::string& fullName) {
  auto it = byType_.find(type);
  if (it != byType_.end()) return *it->second;
  auto c = std::make_unique<ClassInfo>();
  c->fullName = fullName;
  c->type = type;
  ClassInfo* raw = c.get();
  byType_[type] = std::move(c);
  byName_[fullName] = raw;
  return *raw;
}

const ClassInfo* Registry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::FindByName(const std::string& fullName) const {
  auto it = byName_.find(fullName);
  return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* Registry::FindEngine(const TypeInfo* t) const {
  for (; t; t = t->base) {
    auto it = byEngine_.find(t);
    if (it != byEngine_.end()) return it->second;
  }
  return nullptr;
}

void Registry::MapEngine(const TypeInfo* t, ClassInfo* c) { byEngine_[t] = c; }

std::vector<std::string> Registry::Names() const {
  std::vector<std::string> out;
  for (const auto& [n, c] : byName_) out.push_back(n);
  return out;
}

void Registry::DefineInterface(std::type_index type, InterfaceFactory f) { interfaces_[type] = std::move(f); }

const Registry::InterfaceFactory* Registry::FindInterface(std::type_index type) const {
  if (interfaces_.empty()) return nullptr;
  auto it = interfaces_.find(type);
  return it == interfaces_.end() ? nullptr : &it->second;
}

void Registry::Install(lua_State* L) const {
  for (const auto& [n, c] : byName_) {
    c->base = nullptr;
    if (c->baseType) c->base = Find(*c->baseType);
    else if (c->engineType) c->base = FindEngine(c->engineType->base);
  }

  // Shared metatables: opaque objects and native callbacks.
  lua_newtable(L);
  SetField(L, "__gc", ProxyGc);
  SetField(L, "__eq", ProxyEq);
  SetField(L, "__tostring", ProxyToString);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &kOpaqueKey);
  lua_newtable(L);
  SetField(L, "__call", CallableCall);
  SetField(L, "__gc", CallableGc);
  SetField(L, "__eq", CallableEq);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &kCallableKey);

  lua_newtable(L);
  int root = lua_gettop(L);
  lua_pushvalue(L, root);
  lua_setglobal(L, kRootName);

  for (const auto& [name, c] : byName_) {
    if (c->isEnum) {
      lua_newtable(L);
      for (const auto& [k, push] : c->constants) {
        push(L);
        lua_setfield(L, -2, k.c_str());
      }
      Place(L, root, name);
      continue;
    }
    std::vector<const ClassInfo*> chain;  // root base first
    for (const ClassInfo* x = c; x; x = x->base) chain.insert(chain.begin(), x);

    // Instance members, flattened so a derived member hides its base's.
    lua_newtable(L);
    int members = lua_gettop(L);
    for (const ClassInfo* x : chain) {
      for (const auto& [m, mi] : x->methods) {
        PushMethod(L, mi, MethodCall);
        lua_setfield(L, members, m.c_str());
      }
      for (const auto& [p, pi] : x->props) {
        lua_pushlightuserdata(L, const_cast<PropertyInfo*>(&pi));
        lua_setfield(L, members, p.c_str());
      }
    }
    lua_newtable(L);  // metatable of instances
    int mt = lua_gettop(L);
    lua_pushvalue(L, members);
    lua_pushcclosure(L, InstanceIndex, 1);
    lua_setfield(L, mt, "__index");
    lua_pushvalue(L, members);
    lua_pushcclosure(L, InstanceNewIndex, 1);
    lua_setfield(L, mt, "__newindex");
    lua_pushstring(L, name.c_str());
    lua_setfield(L, mt, "__name");
    if (c->isValue) {
      SetField(L, "__tostring", ValueToString);
    } else {
      SetField(L, "__gc", ProxyGc);
      SetField(L, "__eq", ProxyEq);
      SetField(L, "__tostring", ProxyToString);
    }
    for (const ClassInfo* x : chain) {
      for (const auto& [e, mi] : x->metamethods) {
        PushMethod(L, mi, MetaCall);
        lua_setfield(L, mt, e.c_str());
      }
    }
    lua_pushvalue(L, mt);
    lua_rawsetp(L, LUA_REGISTRYINDEX, c);

    // Static side: statics and constants, then instance methods callable
    // with an explicit self.
    lua_newtable(L);
    int statics = lua_gettop(L);
    for (const ClassInfo* x : chain) {
      for (const auto& [m, mi] : x->methods) {
        PushMethod(L, mi, MethodCall);
        lua_setfield(L, statics, m.c_str());
      }
    }
    for (const ClassInfo* x : chain) {
      for (const auto& [m, mi] : x->staticMethods) {
        PushMethod(L, mi, MethodCall);
        lua_setfield(L, statics, m.c_str());
      }
      for (const auto& [p, pi] : x->staticProps) {
        lua_pushlightuserdata(L, const_cast<PropertyInfo*>(&pi));
        lua_setfield(L, statics, p.c_str());
      }
      for (const auto& [k, push] : x->constants) {
        push(L);
        lua_setfield(L, statics, k.c_str());
      }
    }
    lua_newtable(L);  // the class table
    lua_newtable(L);  // its metatable
    lua_pushvalue(L, statics);
    lua_pushcclosure(L, StaticIndex, 1);
    lua_setfield(L, -2, "__index");
    lua_pushvalue(L, statics);
    lua_pushlightuserdata(L, const_cast<std::string*>(&c->fullName));
    lua_pushcclosure(L, StaticNewIndex, 2);
    lua_setfield(L, -2, "__newindex");
    if (c->ctor) {
      PushMethod(L, c->ctor, Construct);
      lua_setfield(L, -2, "__call");
    }
    lua_pushstring(L, name.c_str());
    lua_setfield(L, -2, "__name");
    lua_setmetatable(L, -2);
    Place(L, root, name);
    lua_settop(L, root);
  }
  lua_settop(L, root - 1);
}

bool PushCached(lua_State* L, const void* key) {
  EnvCore* core = CoreOf(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, core->cacheRef);
  if (lua_rawgetp(L, -1, key) == LUA_TUSERDATA) {
    lua_remove(L, -2);
    return true;
  }
  lua_pop(L, 2);
  return false;
}

void PushNewProxy(lua_State* L, const ClassInfo* cls, void* ptr, Object* obj, std::shared_ptr<void> owner,
                  const void* key) {
  EnvCore* core = CoreOf(L);
  void* mem = lua_newuserdatauv(L, sizeof(Proxy), 0);
  auto* p = new (mem) Proxy();
  p->head.kind = UdKind::Object;
  p->head.cls = cls;
  p->ptr = ptr;
  p->obj = obj;
  p->owner = std::move(owner);
  p->key = key;
  if (!cls || lua_rawgetp(L, LUA_REGISTRYINDEX, cls) != LUA_TTABLE) {
    if (cls) lua_pop(L, 1);
    p->head.cls = nullptr;  // registered after this environment was made: opaque
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kOpaqueKey);
  }
  lua_setmetatable(L, -2);
  p->next = core->proxies;
  if (core->proxies) core->proxies->prev = p;
  core->proxies = p;
  p->linked = true;
  ++core->proxyCount;
  lua_rawgeti(L, LUA_REGISTRYINDEX, core->cacheRef);
  lua_pushvalue(L, -2);
  lua_rawsetp(L, -2, key);
  lua_pop(L, 1);
}

void* CastProxy(const Proxy* p, const ClassInfo* target, int* distance) {
  if (!p || !p->ptr || !target) return nullptr;
  void* ptr = p->ptr;
  int d = 0;
  for (const ClassInfo* c = p->head.cls; c; c = c->base, ++d) {
    if (c == target) {
      if (distance) *distance = d;
      return ptr;
    }
    if (!c->base) break;
    if (c->upcast) ptr = c->upcast(ptr);
    else if (p->obj && c->base->fromObject) ptr = c->base->fromObject(p->obj);
    else return nullptr;
  }
  return nullptr;
}

void CheckUsable(lua_State*, const Proxy* p, const std::string& member) {
  if (Dead(p)) throw ScriptError("object destroyed: " + TypeName(p) + "." + member);
}

void* NewValueBox(lua_State* L, const ClassInfo* cls, size_t size, size_t) {
  void* mem = lua_newuserdatauv(L, kValueOffset + size, 0);
  auto* h = new (mem) UdHeader();
  h->kind = UdKind::Value;
  h->cls = cls;
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, cls) == LUA_TTABLE) lua_setmetatable(L, -2);
  else lua_pop(L, 1);
  return static_cast<char*>(mem) + kValueOffset;
}

void* ValueAt(lua_State* L, int idx, const ClassInfo* cls) {
  UdHeader* h = HeaderAt(L, idx);
  if (!h || h->kind != UdKind::Value || h->cls != cls) return nullptr;
  return reinterpret_cast<char*>(h) + kValueOffset;
}

bool IsNullAt(lua_State* L, int idx) {
  if (lua_isnoneornil(L, idx)) return true;
  Proxy* p = ProxyAt(L, idx);
  return p && Dead(p);
}

size_t ReleaseDestroyed(lua_State* L) {
  EnvCore* core = CoreOf(L);
  size_t n = 0;
  lua_rawgeti(L, LUA_REGISTRYINDEX, core->cacheRef);
  for (Proxy* p = core->proxies; p;) {
    Proxy* next = p->next;
    if (p->obj && p->obj->IsDestroyed()) {
      // Forget the cache entry too: a new object may later reuse the address.
      if (lua_rawgetp(L, -1, p->key) == LUA_TUSERDATA && lua_touserdata(L, -1) == p) {
        lua_pushnil(L);
        lua_rawsetp(L, -3, p->key);
      }
      lua_pop(L, 1);
      Unlink(core, p);
      p->released = true;
      p->ptr = nullptr;
      p->obj = nullptr;
      p->key = nullptr;
      p->owner.reset();
      ++n;
    }
    p = next;
  }
  lua_pop(L, 1);
  return n;
}

void PushCallable(lua_State* L, std::function<int(lua_State*)> fn, const void* key) {
  void* mem = lua_newuserdatauv(L, sizeof(CallableBox), 0);
  auto* box = new (mem) CallableBox{UdHeader{}, std::move(fn), key};
  box->head.kind = UdKind::Callable;
  lua_rawgetp(L, LUA_REGISTRYINDEX, &kCallableKey);
  lua_setmetatable(L, -2);
}

}  // namespace platform::lua
