#pragma once
// Conversions between C++ values and the Lua stack. Stack<T> offers
//   Score(L, idx)  0 when the Lua value does not fit T, else a fitness used
//                  for overload choice (higher wins);
//   Get(L, idx)    the converted value (call only when Score > 0);
//   Push(L, v)     pushes v.
// Class types go through the registry: value types are copied into typed
// userdata, everything else is a proxy of the native object.

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Delegate.h"
#include "platform/lua/LuaValue.h"
#include "platform/lua/Registry.h"

namespace platform::lua {

namespace fit {
// Only the order of these numbers and the zero matter. A table converted by field names ties with
// nil at 8, and both lose to a direct match at 10.
inline constexpr int kNo = 0;
inline constexpr int kAny = 1;     // LuaValue takes anything
inline constexpr int kNil = 8;     // nil for a nullable parameter
inline constexpr int kConvert = 8; // a table converted by field names
inline constexpr int kLoose = 9;   // a number for a float parameter
inline constexpr int kExact = 10;
}  // namespace fit

// Room kept for the header in front of a boxed value: UdHeader must fit into these 16 bytes, and
// Push for value types also limits a value's alignment to this number.
inline constexpr size_t kValueOffset = 16;
static_assert(sizeof(UdHeader) <= kValueOffset);

// Enable is the slot for the enable_if specializations below. A type that matches none of them
// reaches the general definition near the end, which accepts classes only.
template <class T, class Enable = void>
struct Stack;

template <class T>
using Bare = std::remove_cv_t<std::remove_reference_t<T>>;

// Selects the delegate conversion for both Delegate and std::function, and keeps PushOne from
// treating either as a plain native class.
template <class T>
struct IsDelegate : std::false_type {};
template <class S>
struct IsDelegate<Delegate<S>> : std::true_type {};
template <class S>
struct IsDelegate<std::function<S>> : std::true_type {};

// ---- scalars ---------------------------------------------------------------

template <>
struct Stack<bool> {
  // Only real booleans fit, although Get would read other values by Lua truthiness, where 0 and
  // the empty string count as true.
  static int Score(lua_State* L, int i) { return lua_type(L, i) == LUA_TBOOLEAN ? fit::kExact : fit::kNo; }
  static bool Get(lua_State* L, int i) { return lua_toboolean(L, i) != 0; }
  static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
};

// Integers take any number; a float is truncated toward zero.
template <class T>
struct Stack<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  // Range test for a value already known to be a number. For uint8_t, 255 and 255.9 fit, the
  // latter as 255, while 300 and -1 do not.
  static bool Fits(lua_State* L, int i) {
    if (lua_isinteger(L, i)) {
      lua_Integer v = lua_tointeger(L, i);
      if constexpr (std::is_unsigned_v<T>) {
        // For a 64-bit unsigned T, -1 is accepted and becomes 18446744073709551615 in Get;
        // narrower unsigned types reject every negative integer.
        if (v < 0) return sizeof(T) >= sizeof(lua_Integer);  // 64-bit unsigned wraps
        // The cast makes both sides unsigned; v is known to be non-negative here, so its value
        // does not change.
        return static_cast<std::make_unsigned_t<lua_Integer>>(v) <= std::numeric_limits<T>::max();
      } else {
        return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
      }
    }
    // Truncation comes before the range test, so the test sees the same number that Get will cast:
    // -0.5 becomes zero and fits an unsigned type.
    double d = std::trunc(lua_tonumber(L, i));
    // The upper bound is exclusive because the largest 64-bit integer has no exact double. For
    // int64_t the limit is 2^63, which must be refused, as casting it would be undefined; NaN and
    // infinities are refused for the same reason.
    return std::isfinite(d) && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
           d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
  }
  static int Score(lua_State* L, int i) {
    return lua_type(L, i) == LUA_TNUMBER && Fits(L, i) ? fit::kExact : fit::kNo;
  }
  static T Get(lua_State* L, int i) {
    // Lua integers skip the double path, which would lose digits above 2^53.
    if (lua_isinteger(L, i)) return static_cast<T>(lua_tointeger(L, i));
    return static_cast<T>(std::trunc(lua_tonumber(L, i)));
  }
  // Unsigned 64-bit values above the lua_Integer maximum show up in Lua as negative numbers; Fits
  // accepts those again, so they survive a round trip.
  static void Push(lua_State* L, T v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  // Scores 9 even for a Lua float, so a number that also fits an integer parameter rates higher
  // there, at 10.
  static int Score(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER ? fit::kLoose : fit::kNo; }
  static T Get(lua_State* L, int i) { return static_cast<T>(lua_tonumber(L, i)); }
  static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_enum_v<T>>> {
  using U = std::underlying_type_t<T>;
  // Checks only the range of the underlying type; a number that matches no enumerator still
  // converts.
  static int Score(lua_State* L, int i) { return Stack<U>::Score(L, i); }
  static T Get(lua_State* L, int i) { return static_cast<T>(Stack<U>::Get(L, i)); }
  static void Push(lua_State* L, T v) { Stack<U>::Push(L, static_cast<U>(v)); }
};

// Text: strings only (a number is not text); nil reads as the empty text.
template <>
struct Stack<std::string> {
  static int Score(lua_State* L, int i) {
    int t = lua_type(L, i);
    // Nil scores 10 here, not the 8 it gets for tables, functions or objects, so a text parameter
    // is the better fit for nil.
    return t == LUA_TSTRING || t == LUA_TNIL || t == LUA_TNONE ? fit::kExact : fit::kNo;
  }
  static std::string Get(lua_State* L, int i) {
    size_t n = 0;
    // The type is tested first because lua_tolstring turns a number into a string in place,
    // changing the caller's stack slot. The explicit length keeps embedded zero bytes.
    const char* s = lua_type(L, i) == LUA_TSTRING ? lua_tolstring(L, i, &n) : nullptr;
    return s ? std::string(s, n) : std::string();
  }
  static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
};

template <>
struct Stack<std::string_view> {
  static int Score(lua_State* L, int i) { return Stack<std::string>::Score(L, i); }
  // The view points into memory owned by Lua, so it may be used only while the string stays
  // reachable, for instance while it is still on the stack.
  static std::string_view Get(lua_State* L, int i) {
    size_t n = 0;
    const char* s = lua_type(L, i) == LUA_TSTRING ? lua_tolstring(L, i, &n) : nullptr;
    return s ? std::string_view(s, n) : std::string_view();
  }
  static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
};

template <>
struct Stack<const char*> {
  static int Score(lua_State* L, int i) { return Stack<std::string>::Score(L, i); }
  static const char* Get(lua_State* L, int i) {
    // Nil gives a null pointer here, where std::string gives empty text. The pointer belongs to
    // Lua and lives no longer than the string does.
    return lua_type(L, i) == LUA_TSTRING ? lua_tostring(L, i) : nullptr;
  }
  static void Push(lua_State* L, const char* v) {
    // lua_pushstring stops at the first zero byte and copies the text, so the caller keeps its
    // buffer.
    if (v) lua_pushstring(L, v);
    else lua_pushnil(L);
  }
};
template <>
struct Stack<char*> : Stack<const char*> {};
template <size_t N>
struct Stack<char[N]> {
  static void Push(lua_State* L, const char* v) { lua_pushstring(L, v); }
};

// Byte arrays are Lua strings.
template <>
struct Stack<std::vector<uint8_t>> {
  static int Score(lua_State* L, int i) {
    int t = lua_type(L, i);
    // Unlike text, nil ranks below a string here, at 8 against 10; Get turns it into an empty
    // array.
    return t == LUA_TSTRING ? fit::kExact : (t == LUA_TNIL || t == LUA_TNONE) ? fit::kNil : fit::kNo;
  }
  static std::vector<uint8_t> Get(lua_State* L, int i) {
    size_t n = 0;
    const char* s = lua_type(L, i) == LUA_TSTRING ? lua_tolstring(L, i, &n) : nullptr;
    if (!s) return {};
    return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(s), reinterpret_cast<const uint8_t*>(s) + n);
  }
  static void Push(lua_State* L, const std::vector<uint8_t>& v) {
    lua_pushlstring(L, reinterpret_cast<const char*>(v.data()), v.size());
  }
};

template <>
struct Stack<std::nullptr_t> {
  // Push only: a null pointer can be a result but not a parameter type.
  static void Push(lua_State* L, std::nullptr_t) { lua_pushnil(L); }
};

template <>
struct Stack<std::monostate> {
  static void Push(lua_State* L, std::monostate) { lua_pushnil(L); }
};

template <class T>
struct Stack<std::optional<T>> {
  // Nil is handled before T is asked, so an optional string reads nil as no value instead of as
  // empty text.
  static int Score(lua_State* L, int i) { return lua_isnoneornil(L, i) ? fit::kNil : Stack<T>::Score(L, i); }
  static std::optional<T> Get(lua_State* L, int i) {
    if (lua_isnoneornil(L, i)) return std::nullopt;
    return Stack<T>::Get(L, i);
  }
  static void Push(lua_State* L, const std::optional<T>& v) {
    if (v) Stack<T>::Push(L, *v);
    else lua_pushnil(L);
  }
};

// ---- handles -------------------------------------------------------------

template <>
struct Stack<LuaValue> {
  // The lowest positive score: a parameter that takes anything is chosen behind every more
  // specific match.
  static int Score(lua_State*, int) { return fit::kAny; }
  static LuaValue Get(lua_State* L, int i) { return ReadValue(L, i); }
  static void Push(lua_State* L, const LuaValue& v) { PushValue(L, v); }
};

template <>
struct Stack<LuaRef> {
  static int Score(lua_State*, int) { return fit::kAny; }
  static LuaRef Get(lua_State* L, int i) { return LuaRef::FromStack(L, i); }
  static void Push(lua_State* L, const LuaRef& v) { v.Push(L); }
};

template <>
struct Stack<LuaTable> {
  static int Score(lua_State* L, int i) {
    int t = lua_type(L, i);
    return t == LUA_TTABLE ? fit::kExact : (t == LUA_TNIL || t == LUA_TNONE) ? fit::kNil : fit::kNo;
  }
  static LuaTable Get(lua_State* L, int i) {
    // Anything but a table gives an empty handle, which is how nil arrives for an optional table
    // argument.
    return lua_type(L, i) == LUA_TTABLE ? LuaTable(LuaRef::FromStack(L, i)) : LuaTable();
  }
  static void Push(lua_State* L, const LuaTable& v) { v.Push(L); }
};

template <>
struct Stack<LuaFunction> {
  static int Score(lua_State* L, int i) {
    int t = lua_type(L, i);
    return t == LUA_TFUNCTION ? fit::kExact : (t == LUA_TNIL || t == LUA_TNONE) ? fit::kNil : fit::kNo;
  }
  static LuaFunction Get(lua_State* L, int i) {
    // As with tables, nil gives an empty handle instead of an error.
    return lua_type(L, i) == LUA_TFUNCTION ? LuaFunction(LuaRef::FromStack(L, i)) : LuaFunction();
  }
  static void Push(lua_State* L, const LuaFunction& v) { v.Push(L); }
};

// ---- delegates -----------------------------------------------------------

// A delegate target calling a Lua function; equal to every target made from
// the same function of the same environment.
// `fn` is const and never shared, so its registry reference cannot change
// while the target lives: the per-call path reads only the head of the
// target (core, ref) and the environment's alive flag, not the reference's
// own allocation.
template <class R, class... A>
struct LuaTarget final : Delegate<R(A...)>::Target {
  // Members are initialized in declaration order, so core and ref are read from f before fn takes
  // it over. Moving fn above them would make them read a moved-from handle.
  explicit LuaTarget(LuaFunction f) : core(f.Core().get()), ref(f.Ref()), fn(std::move(f)) {}
  R Invoke(A... args) override;
  const void* Owner() const override { return core; }
  // Together with Owner this gives the identity on which targets are compared, so a second
  // conversion of the same function can match the first.
  const void* Key() const override { return fn.Identity(); }
  EnvCore* const core;
  const int ref;
  const LuaFunction fn;
};

// The script function an argument-less delegate calls, for dispatchers
// that call many of them in one CallBatch; a null core when the delegate is
// native or its function is gone.
struct ScriptFunctionRef {
  EnvCore* core = nullptr;
  int ref = LUA_NOREF;
};
inline ScriptFunctionRef ScriptFunctionOf(const Delegate<void()>& d) {
  const auto* t = dynamic_cast<const LuaTarget<void>*>(d.target().get());
  if (t == nullptr || t->ref == LUA_NOREF) return {};
  return {t->core, t->ref};
}

// Pushes a native callable as a callable userdata.
void PushCallable(lua_State* L, std::function<int(lua_State*)> fn, const void* key);

// Maps both callable forms to one Delegate type and one Lua target type, so the conversion below
// is written once for the two.
template <class Sig>
struct DelegateSig;
template <class R, class... A>
struct DelegateSig<Delegate<R(A...)>> {
  using Target = LuaTarget<R, A...>;
  using D = Delegate<R(A...)>;
};
template <class R, class... A>
struct DelegateSig<std::function<R(A...)>> {
  using Target = LuaTarget<R, A...>;
  using D = Delegate<R(A...)>;
};

template <class T>
int PushResults(lua_State* L, T&& v);

template <class T>
struct Stack<T, std::enable_if_t<IsDelegate<T>::value>> {
  using Info = DelegateSig<T>;
  static int Score(lua_State* L, int i) { return Stack<LuaFunction>::Score(L, i); }
  static T Get(lua_State* L, int i) {
    // Nil becomes an empty callable, so native code can test it before calling.
    if (lua_type(L, i) != LUA_TFUNCTION) return T();
    // Each conversion allocates a new target; equality rests on the function inside it, not on the
    // target's address.
    typename Info::D d(std::make_shared<typename Info::Target>(Stack<LuaFunction>::Get(L, i)));
    if constexpr (std::is_same_v<T, typename Info::D>) return d;
    else return T(std::move(d));
  }
  static void Push(lua_State* L, const T& v) {
    if (!v) {
      lua_pushnil(L);
      return;
    }
    if constexpr (std::is_same_v<T, typename Info::D>) {
      // A delegate made from a Lua function goes back as that function.
      if (auto* t = dynamic_cast<typename Info::Target*>(v.target().get())) {
        t->fn.Push(L);
        return;
      }
      PushCallable(L, MakeCall(v), v.target()->Key());
    } else {
      // A std::function is wrapped in a fresh delegate and offers no identity to compare, so no
      // key is passed. A Lua function that was stored in one therefore comes back as a userdata.
      PushCallable(L, MakeCall(typename Info::D(v)), nullptr);
    }
  }
  static std::function<int(lua_State*)> MakeCall(typename Info::D d);
};

// ---- containers ------------------------------------------------------------

template <class T>
struct Stack<std::vector<T>, std::enable_if_t<!std::is_same_v<T, uint8_t>>> {
  static int Score(lua_State* L, int i) {
    int t = lua_type(L, i);
    // Elements are not examined: any table fits, even an empty one or one whose entries Get will
    // skip.
    return t == LUA_TTABLE ? fit::kConvert : (t == LUA_TNIL || t == LUA_TNONE) ? fit::kNil : fit::kNo;
  }
  // Keys 1, 2, 3 ... to the first nil; elements that do not convert are skipped.
  static std::vector<T> Get(lua_State* L, int i) {
    std::vector<T> out;
    if (lua_type(L, i) != LUA_TTABLE) return out;
    // A negative index would point at another slot once the loop pushes an element, so it is made
    // absolute first.
    i = lua_absindex(L, i);
    for (lua_Integer k = 1;; ++k) {
      if (lua_rawgeti(L, i, k) == LUA_TNIL) {
        lua_pop(L, 1);
        break;
      }
      // Skipping closes the gap: {1, "x", 3} read as integers gives a vector of two, 1 and 3, so
      // positions can differ from the Lua indices.
      if (Stack<T>::Score(L, -1) > 0) out.push_back(Stack<T>::Get(L, -1));
      lua_pop(L, 1);
    }
    return out;
  }
  static void Push(lua_State* L, const std::vector<T>& v) {
    lua_createtable(L, static_cast<int>(v.size()), 0);
    for (size_t k = 0; k < v.size(); ++k) {
      Stack<T>::Push(L, v[k]);
      // Shifts from 0-based to 1-based, so element 0 lands at key 1.
      lua_rawseti(L, -2, static_cast<lua_Integer>(k + 1));
    }
  }
};

template <class M>
struct MapStack {
  using K = typename M::key_type;
  using V = typename M::mapped_type;
  // Borrows the vector's rule, which looks only at table or nil. A table therefore scores 8 for a
  // map and for a vector alike.
  static int Score(lua_State* L, int i) { return Stack<std::vector<int>>::Score(L, i); }
  static M Get(lua_State* L, int i) {
    M out;
    if (lua_type(L, i) != LUA_TTABLE) return out;
    // Needed for the same reason as in the vector: the key, value and key copy pushed below would
    // shift a relative index.
    i = lua_absindex(L, i);
    lua_pushnil(L);
    while (lua_next(L, i)) {
      // Key copied first: converting a number key in place would confuse lua_next.
      lua_pushvalue(L, -2);
      if (Stack<K>::Score(L, -1) > 0 && lua_type(L, -1) != LUA_TNIL && Stack<V>::Score(L, -2) > 0)
        out.emplace(Stack<K>::Get(L, -1), Stack<V>::Get(L, -2));
      // Removes the copy and the value but leaves the original key, which lua_next needs to find
      // the next entry.
      lua_pop(L, 2);
    }
    return out;
  }
  static void Push(lua_State* L, const M& m) {
    lua_createtable(L, 0, static_cast<int>(m.size()));
    for (const auto& [k, v] : m) {
      Stack<K>::Push(L, k);
      Stack<V>::Push(L, v);
      // The raw set pops both key and value, leaving the table on top for the next pair.
      lua_rawset(L, -3);
    }
  }
};
template <class K, class V>
struct Stack<std::map<K, V>> : MapStack<std::map<K, V>> {};
template <class K, class V>
struct Stack<std::unordered_map<K, V>> : MapStack<std::unordered_map<K, V>> {};

// Named values (LuaValue.h) push as one new table.
template <class V>
struct Stack<NamedValues<V>> {
  static void Push(lua_State* L, const NamedValues<V>& v) {
    lua_checkstack(L, 8);  // the table, a name, a value and what pushing it uses
    lua_createtable(L, 0, static_cast<int>(v.entries.size()));
    for (const auto& [name, value] : v.entries) {
      lua_pushlstring(L, name.data(), name.size());
      Stack<Bare<V>>::Push(L, value);
      lua_rawset(L, -3);
    }
  }
};

// ---- native classes -------------------------------------------------------

template <class T>
const void* IdentityKey(T* p) {
  // For a polymorphic type this yields the address of the complete object, so one object reached
  // through different base pointers has one key and one cached proxy.
  if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(p);
  else return p;
}

// Pushes a native object; engine objects get the metatable of their runtime
// type. The owner is only made when the object is not cached yet.
template <class T, class OwnerFn>
void PushObjectWith(lua_State* L, T* p, OwnerFn&& makeOwner) {
  if (!p) {
    lua_pushnil(L);
    return;
  }
  if constexpr (std::is_base_of_v<Object, T>) {
    Object* o = const_cast<Object*>(static_cast<const Object*>(p));
    // The Object address is the key whatever T the caller has, so an engine object pushed as a
    // base and later as a derived type gives the same proxy.
    if (PushCached(L, o)) return;
    std::shared_ptr<void> owner = makeOwner();
    if (!owner) {
      // Without an owner from the caller, the object's own shared ownership is used if it has any;
      // otherwise the proxy holds no strong reference.
      if (auto sp = o->weak_from_this().lock()) owner = std::move(sp);
    }
    // The runtime type decides, through its nearest registered base; the static type T is only the
    // fallback.
    const ClassInfo* c = Registry::Instance().FindEngine(&o->GetType());
    if (!c) c = ClassOf<Bare<T>>();
    // The stored pointer must have the exact type of the class it is filed under. If that cast is
    // not available or fails, the proxy becomes opaque: no class, and the plain Object pointer.
    void* typed = c && c->fromObject ? c->fromObject(o) : nullptr;
    PushNewProxy(L, typed ? c : nullptr, typed ? typed : o, o, std::move(owner), o);
  } else {
    const void* key = IdentityKey(p);
    if (PushCached(L, key)) return;
    PushNewProxy(L, ClassOf<Bare<T>>(), const_cast<Bare<T>*>(p), nullptr, makeOwner(), key);
  }
}

template <class T>
void PushObject(lua_State* L, T* p, std::shared_ptr<void> owner) {
  // The owner is moved out, so the callback may run only once; on a cache hit it does not run and
  // the owner passed in is simply dropped.
  PushObjectWith(L, p, [&] { return std::move(owner); });
}

// The object behind a proxy as T*, or null when unrelated. Engine objects use
// dynamic_cast; other classes walk their registered bases.
template <class T>
T* ObjectFrom(const Proxy* p, int* distance = nullptr) {
  if (!p || !p->ptr) return nullptr;
  if constexpr (std::is_base_of_v<Object, T>) {
    const ClassInfo* want = ClassOf<T>();
    // On an exact class match ptr already has type T, so no cast at run time is needed. The test
    // of want matters: an opaque proxy has a null class, which would otherwise equal the null of
    // an unregistered T.
    if (p->head.cls == want && want) {
      if (distance) *distance = 0;
      return static_cast<T*>(p->ptr);
    }
    T* r = dynamic_cast<T*>(p->obj);
    if (r && distance) {
      *distance = 1;
      if (want) CastProxy(p, want, distance);
    }
    return r;
  } else {
    const ClassInfo* want = ClassOf<T>();
    // Without registration there is no chain of bases to walk, so the pointer's type cannot be
    // established.
    if (!want) return nullptr;
    return static_cast<T*>(CastProxy(p, want, distance));
  }
}

// Fitness of the value at i for a parameter naming a native class.
template <class T>
int ScoreObject(lua_State* L, int i) {
  int t = lua_type(L, i);
  if (t == LUA_TNIL || t == LUA_TNONE) return fit::kNil;
  // A table can stand in for a native interface, but only when a factory was registered for T;
  // SharedFrom does the conversion.
  if (t == LUA_TTABLE && Registry::Instance().FindInterface(typeid(T))) return fit::kConvert;
  Proxy* p = ProxyAt(L, i);
  if (!p) return fit::kNo;
  if (p->released) return fit::kNil;  // dropped by the tick: reads as null
  if (!p->ptr) return fit::kNo;
  int d = 0;
  if (!ObjectFrom<T>(p, &d)) return fit::kNo;
  // Each step to a base costs one point, so the closest class wins: an exact match gives 10, the
  // direct base 9. The cap of four steps keeps a deep hierarchy at 6, clear of the zero that means
  // no fit.
  return fit::kExact - (d > 4 ? 4 : d);
}

template <class T>
std::shared_ptr<T> SharedFrom(lua_State* L, int i) {
  if (lua_type(L, i) == LUA_TTABLE) {
    if (auto* f = Registry::Instance().FindInterface(typeid(T))) {
      // The factory returns an untyped pointer and the cast trusts it, so a factory registered for
      // T must hand over the address of a T, not of some other base.
      return std::static_pointer_cast<T>((*f)(Stack<LuaTable>::Get(L, i)));
    }
    return nullptr;
  }
  Proxy* p = ProxyAt(L, i);
  T* raw = ObjectFrom<T>(p);
  if (!raw) return nullptr;
  // Shares the proxy's ownership but points at raw, which can be a base part at another address;
  // the object lives as long as either holder.
  if (p->owner) return std::shared_ptr<T>(p->owner, raw);
  // Nothing is kept alive here, so the result must not be held beyond the life of the object.
  return std::shared_ptr<T>(std::shared_ptr<void>(), raw);  // unowned: non-owning alias
}

template <class T>
struct Stack<std::shared_ptr<T>> {
  static int Score(lua_State* L, int i) { return ScoreObject<T>(L, i); }
  static std::shared_ptr<T> Get(lua_State* L, int i) { return SharedFrom<T>(L, i); }
  static void Push(lua_State* L, const std::shared_ptr<T>& p) {
    // The cast runs only on a cache miss, so pushing an object that already has a proxy does not
    // copy the pointer.
    PushObjectWith(L, p.get(), [&] { return std::shared_ptr<void>(std::const_pointer_cast<Bare<T>>(p)); });
  }
};

template <class T>
struct Stack<std::weak_ptr<T>> {
  static int Score(lua_State* L, int i) { return ScoreObject<T>(L, i); }
  static std::weak_ptr<T> Get(lua_State* L, int i) { return SharedFrom<T>(L, i); }
  // An expired pointer locks to null and is pushed as nil.
  static void Push(lua_State* L, const std::weak_ptr<T>& p) { Stack<std::shared_ptr<T>>::Push(L, p.lock()); }
};

template <class T>
struct Stack<T*, std::enable_if_t<std::is_class_v<T>>> {
  static int Score(lua_State* L, int i) { return ScoreObject<Bare<T>>(L, i); }
  static T* Get(lua_State* L, int i) { return ObjectFrom<Bare<T>>(ProxyAt(L, i)); }
  // Passes no owner. An engine object can still supply its own; for other classes the native side
  // must keep the object alive while scripts can reach the proxy.
  static void Push(lua_State* L, T* p) { PushObject<Bare<T>>(L, const_cast<Bare<T>*>(p), nullptr); }
};

// A class by value: a registered value type (typed userdata, or a table
// converted by field names), else a copy of a native object.
template <class T, class Enable>
struct Stack {
  // Turns an unsupported type, such as a pointer to a non-class, into a readable compile error.
  static_assert(std::is_class_v<T>, "no Lua conversion for this type");
  static int Score(lua_State* L, int i) {
    const ClassInfo* c = ClassOf<T>();
    if (c && c->isValue) {
      if (ValueAt(L, i, c)) return fit::kExact;
      // Nil gets 0 here: a value type has no null form, so only a matching box or a table will do.
      return lua_type(L, i) == LUA_TTABLE ? fit::kConvert : fit::kNo;
    }
    // Ruled out before ScoreObject, which would rate nil 8, because a copy cannot be made from a
    // null object.
    if (lua_isnoneornil(L, i)) return fit::kNo;
    return ScoreObject<T>(L, i);
  }
  // Points at the value in place when possible, else builds it into temp.
  static T* Fetch(lua_State* L, int i, std::optional<T>& temp) {
    const ClassInfo* c = ClassOf<T>();
    if (c && c->isValue) {
      // This pointer leads into the userdata itself, so writes through it change the script's
      // value, and it is valid only while that userdata is alive.
      if (void* v = ValueAt(L, i, c)) return static_cast<T*>(v);
      if constexpr (std::is_default_constructible_v<T>) {
        // The result then points into temp, so the caller must keep temp alive as long as it uses
        // the pointer. A type with no default constructor cannot be built this way and throws
        // instead.
        temp.emplace();
        if (lua_type(L, i) == LUA_TTABLE) FromTable(L, i, *temp);
        return &*temp;
      }
      throw ScriptError("cannot convert to " + c->fullName);
    }
    T* p = ObjectFrom<T>(ProxyAt(L, i));
    // Nil, an unrelated object or an empty proxy all end here, as a script error instead of a null
    // dereference.
    if (!p) throw ScriptError(std::string("null value for ") + (c ? c->fullName : "native object"));
    return p;
  }
  static T Get(lua_State* L, int i) {
    std::optional<T> temp;
    // Copies the value, so the result does not depend on temp or on the Lua slot.
    return *Fetch(L, i, temp);
  }
  static void FromTable(lua_State* L, int i, T& out);
  static void Push(lua_State* L, const T& v) {
    const ClassInfo* c = ClassOf<T>();
    if constexpr (std::is_copy_constructible_v<T>) {
      if (c && c->isValue) {
        // The box cannot promise a stricter alignment than the value offset, so an over-aligned
        // type is stopped at compile time.
        static_assert(alignof(T) <= kValueOffset);
        void* mem = NewValueBox(L, c, sizeof(T), alignof(T));
        // The box is raw storage until this copy constructs the value in it.
        new (mem) T(v);
        return;
      }
      // A class not registered as a value type is copied to the heap and the proxy owns the copy;
      // later changes by scripts do not reach v.
      auto sp = std::make_shared<T>(v);
      PushObject<T>(L, sp.get(), sp);
    } else {
      // A class that cannot be copied is exposed in place without an owner, so v must outlive its
      // use by scripts.
      PushObject<T>(L, const_cast<T*>(&v), nullptr);
    }
  }
};

// ---- pushing results ---------------------------------------------------------

// Smart pointers are never registered classes: they push through their own
// Stack form, and asking the registry for them would search it on every push.
template <class T>
struct IsSmartPointer : std::false_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsSmartPointer<std::weak_ptr<T>> : std::true_type {};

template <class T>
void PushOne(lua_State* L, T&& v) {
  using B = Bare<T>;
  if constexpr (std::is_array_v<std::remove_reference_t<T>>) {
    lua_pushstring(L, v);
  } else if constexpr (std::is_lvalue_reference_v<T> && std::is_class_v<B> && !IsDelegate<B>::value &&
                       !std::is_same_v<B, std::string> && !std::is_same_v<B, LuaValue> &&
                       !std::is_base_of_v<LuaRef, B> && !IsSmartPointer<B>::value) {
    // A returned reference to a native object keeps its identity; value types copy.
    const ClassInfo* c = ClassOf<B>();
    if (c && !c->isValue) {
      PushObject<B>(L, const_cast<B*>(&v), nullptr);
      return;
    }
    Stack<B>::Push(L, v);
  } else {
    Stack<B>::Push(L, v);
  }
}

}  // namespace platform::lua
