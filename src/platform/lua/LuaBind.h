#pragma once
// Binding native classes to Lua.
//
// A class is registered once, by full dotted name, in a file beside it
// (Foo_lua.cpp), and every LuaEnv created afterwards reaches it as
// CS.Full.Dotted.Name:
//
//   #include "platform/lua/LuaBind.h"
//   QUOR_LUA_BINDING(NsFoo) {
//     Class<Ns::Foo>("Ns.Foo")
//         .Base<Ns::Bar>()                      // only for non-engine classes: engine
//                                               // classes take their base from QUOR_OBJECT
//         .Constructor<int, std::string>()      // CS.Ns.Foo(1, "a")
//         .Method("Play", &Ns::Foo::Play)       // obj:Play(...)
//         .Method("Play", &Ns::Foo::PlayAt)     // overloads: same name again
//         .Method("Get", &Ns::Foo::Get, Defaults(std::string("")))  // trailing defaults
//         .Method("Ext", [](Ns::Foo& f, int n) { return f.Count() + n; })  // extension
//         .Static("Inst", &Ns::Foo::Inst)       // CS.Ns.Foo.Inst()
//         .Static("Log", [](int level, VarArgs<8> rest) { ... })  // up to 8 more, read in place
//         .Property("Speed", &Ns::Foo::GetSpeed, &Ns::Foo::SetSpeed)
//         .Field("Path", &Ns::Foo::Path)        // delegate fields too: nil clears them
//         .StaticField("Approve", &Ns::Foo::Approve)
//         .StaticProperty("Dir", [] { return Ns::Foo::Dir(); })
//         .Constant("kNotifyAction", 2)
//         .Event("OnUpdate", &Ns::Foo::OnUpdate);   // obj:OnUpdate("+", fn) / ("-", fn)
//     Enum<Ns::Mode>("Ns.Mode").Value("Fast", Ns::Mode::Fast);  // CS.Ns.Mode.Fast == 0
//     Value<Ns::Point>("Ns.Point")             // plain data copied into Lua
//         .Factory([](float x, float y) { return Ns::Point{x, y}; }, Defaults(0.f, 0.f))
//         .Field("x", &Ns::Point::x)
//         .Meta("__add", [](const Ns::Point& a, const Ns::Point& b) { return a + b; });
//     Interface<Ns::IDataSource>([](const LuaTable& t) {   // a Lua table as the interface
//       return std::make_shared<Ns::TableDataSource>(t);   // overrides call TableInterface::Call
//     });
//   }
//
// Register at start (the macro does); an environment installs what is
// registered when it is created. Everything not registered reaches Lua as
// opaque userdata (engine objects still answer the members of their nearest
// registered base).
//
// Callables: member function pointers, or free functions / lambdas whose
// first parameter is the object (T&, const T&, T*, shared_ptr<T>) for
// methods; any function or lambda for statics. A lambda that captures works.
//
// Rules the scripts see:
// - Overloads are chosen by Lua argument kinds: boolean -> bool; number ->
//   the integer overload before the float one (a float is truncated toward
//   zero); string -> text (a number is not text); nil -> text, else a
//   nullable object/table/function parameter; table -> LuaTable, else a value
//   type built from the table's fields; native object -> the closest class.
//   No fit: "invalid arguments to Ns.Foo.Member!".
// - Non-const lvalue reference parameters (int&, std::string&, Vector3&) are
//   in/out: taken from the Lua argument when given (else the default value)
//   and returned as extra results after the return value; a left-out one of
//   a plain native class (a hit record) starts default-made. Trailing
//   std::optional parameters may be left out too.
// - Results: std::vector becomes a new Lua array (1-based), maps become
//   tables, std::optional a value or nil, byte vectors strings.
// - Engine objects (platform::Object) are pushed with the metatable of their
//   runtime type, one userdata per object. A destroyed object stays a valid
//   userdata; any member access raises "object destroyed: Type.Member".
// - Value types (Value<T>) are copied into typed userdata.
// - Lua functions convert to platform::Delegate<Sig> / std::function<Sig>;
//   tables convert to interfaces registered with Interface<I>(factory).
//
// Static libraries drop object files nothing refers to, so the build puts
// every Foo_lua.cpp of a layer into an object library whose objects join
// each final link (cmake/QuorModule.cmake): a binding needs no reference.
// Binding a component type (Class<T> with T a platform::Component) also
// puts it in the component registry at start; that is how every component
// type becomes nameable in templates, even one the scripts see no member of.

#include <algorithm>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/ComponentRegistry.h"
#include "platform/lua/LuaCore.h"
#include "platform/lua/LuaEnv.h"
#include "platform/lua/LuaValue.h"
#include "platform/lua/Registry.h"
#include "platform/lua/Stack.h"

namespace platform::lua {

// ---- callable traits -------------------------------------------------------

template <class... A>
struct Types {};

template <class F>
struct Callable : Callable<decltype(&F::operator())> {
  static constexpr bool kMember = false;
};
template <class R, class... A>
struct Callable<R (*)(A...)> {
  using Ret = R;
  using Args = Types<A...>;
  static constexpr bool kMember = false;
};
template <class R, class... A>
struct Callable<R (*)(A...) noexcept> : Callable<R (*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...)> {
  using Ret = R;
  using Args = Types<A...>;
  using Class = C;
  static constexpr bool kMember = true;
};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const> : Callable<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) noexcept> : Callable<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const noexcept> : Callable<R (C::*)(A...)> {};

// Trailing default arguments of a member.
template <class... D>
struct DefaultArgs {
  std::tuple<D...> values;
};
template <class... D>
DefaultArgs<std::decay_t<D>...> Defaults(D&&... d) {
  return {std::tuple<std::decay_t<D>...>(std::forward<D>(d)...)};
}

template <class T>
concept HasFetch = requires(lua_State* L, std::optional<T>& t) { Stack<T>::Fetch(L, 1, t); };

// The kinds of Lua value a VarArgs element can be.
enum class ArgKind { Nil, Boolean, Integer, Float, String, Table, Function, Userdata, Other };

// A callable's last parameter taking up to kMax trailing arguments of any
// kind, read in place when the callable wants them rather than each
// converted to a LuaValue first (a hot call with many optional arguments).
// Overload choice sees it as kMax trailing std::optional<LuaValue>
// parameters: a further non-nil argument fits no overload. Valid only
// during the call.
template <int kMax>
class VarArgs {
  static_assert(kMax > 0, "VarArgs takes at least one argument");

 public:
  static constexpr int kMaxCount = kMax;
  VarArgs() = default;
  VarArgs(lua_State* L, int first, int count) : L_(L), first_(first), count_(count) {}

  // How many were given, trailing nils included.
  int size() const { return count_; }
  ArgKind Kind(int i) const {
    if (i < 0 || i >= count_) return ArgKind::Nil;
    switch (lua_type(L_, first_ + i)) {
      case LUA_TNIL:
      case LUA_TNONE: return ArgKind::Nil;
      case LUA_TBOOLEAN: return ArgKind::Boolean;
      case LUA_TNUMBER: return lua_isinteger(L_, first_ + i) ? ArgKind::Integer : ArgKind::Float;
      case LUA_TSTRING: return ArgKind::String;
      case LUA_TTABLE: return ArgKind::Table;
      case LUA_TFUNCTION: return ArgKind::Function;
      case LUA_TUSERDATA: return ArgKind::Userdata;
      default: return ArgKind::Other;
    }
  }
  // Argument i as T, converted as a T parameter would be; for a kind that
  // fits T (std::string_view stays valid during the call).
  template <class T>
  T Get(int i) const {
    return Stack<Bare<T>>::Get(L_, first_ + i);
  }

 private:
  lua_State* L_ = nullptr;
  int first_ = 0;
  int count_ = 0;
};

template <class T>
struct IsVarArgs : std::false_type {};
template <int M>
struct IsVarArgs<VarArgs<M>> : std::true_type {};

// One converted argument. Non-const lvalue references of value kinds are
// in/out and pushed back after the call.
template <class P>
struct ArgSlot {
  using B = Bare<P>;
  static constexpr bool kMutRef =
      std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;

  // A non-const reference to a plain native class (a hit record) left out
  // by the caller is an out-parameter: it starts default-made and is
  // returned after the result.
  static constexpr bool kOutObject = [] {
    if constexpr (kMutRef && HasFetch<B>)
      return std::is_class_v<B> && !std::is_base_of_v<Object, B> && std::is_default_constructible_v<B> &&
             std::is_copy_constructible_v<B>;
    else return false;
  }();

  std::optional<B> temp;
  B* ptr = nullptr;
  bool pushBack = false;

  static constexpr bool ValueKind() {
    if constexpr (HasFetch<B>) return false;
    else return true;
  }
  static bool IsValueClass() {
    const ClassInfo* c = ClassOf<B>();
    return c && c->isValue;
  }

  void Load(lua_State* L, int i) {
    if constexpr (HasFetch<B>) {
      ptr = Stack<B>::Fetch(L, i, temp);
      if constexpr (kMutRef && std::is_copy_constructible_v<B>) {
        if (IsValueClass()) {
          if (!temp) {  // never write through to the caller's userdata
            temp.emplace(*ptr);
            ptr = &*temp;
          }
          pushBack = true;
        }
      }
    } else {
      temp.emplace(Stack<B>::Get(L, i));
      ptr = &*temp;
      pushBack = kMutRef;
    }
  }
  template <class D>
  void LoadDefault(const D& d) {
    temp.emplace(d);
    ptr = &*temp;
    pushBack = kMutRef && (ValueKind() || IsValueClass() || kOutObject);
  }
  void LoadEmpty() {
    if constexpr (HasFetch<B>) {
      if (!IsValueClass() && !kOutObject) throw ScriptError("missing argument");
    }
    if constexpr (std::is_default_constructible_v<B>) {
      temp.emplace();
      ptr = &*temp;
      pushBack = kMutRef && (ValueKind() || IsValueClass() || kOutObject);
    } else {
      throw ScriptError("missing argument");
    }
  }
  decltype(auto) Pass() {
    if constexpr (std::is_lvalue_reference_v<P>) {
      return static_cast<P>(*ptr);
    } else if constexpr (std::is_copy_constructible_v<B>) {
      if (temp && ptr == &*temp) return B(std::move(*temp));
      return B(*ptr);
    } else {
      return B(std::move(*ptr));
    }
  }
  int PushBack(lua_State* L) {
    if (!pushBack) return 0;
    Stack<B>::Push(L, *ptr);
    return 1;
  }
};

template <class P>
  requires IsVarArgs<Bare<P>>::value
struct ArgSlot<P> {
  using B = Bare<P>;
  B value;
  void LoadRest(lua_State* L, int first, int count) { value = B(L, first, count); }
  void LoadEmpty() {}
  B Pass() { return value; }
  int PushBack(lua_State*) { return 0; }
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Whether a trailing parameter may be left out by the caller: in/out
// references and std::optional (which then is empty).
template <class P>
constexpr bool kOptionalParam =
    (std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>) ||
    IsOptional<Bare<P>>::value || IsVarArgs<Bare<P>>::value;

template <class... P>
constexpr int RestCount() {
  if constexpr (sizeof...(P) == 0) {
    return 0;
  } else {
    using Last = Bare<std::tuple_element_t<sizeof...(P) - 1, std::tuple<P...>>>;
    if constexpr (IsVarArgs<Last>::value) return Last::kMaxCount;
    else return 0;
  }
}

template <class Args, class Defs>
struct Invoker;

template <class... P, class... D>
struct Invoker<Types<P...>, DefaultArgs<D...>> {
  static constexpr int N = sizeof...(P);
  static constexpr int K = sizeof...(D);
  static_assert(K <= N, "more defaults than parameters");
  // Lua arguments taken: a trailing VarArgs stands for its whole count.
  static constexpr int kRest = RestCount<P...>();
  static constexpr int kArity = kRest ? N - 1 + kRest : N;
  static_assert(((IsVarArgs<Bare<P>>::value ? 1 : 0) + ... + 0) <= (kRest ? 1 : 0),
                "VarArgs must be the last parameter");
  static_assert(!kRest || K == 0, "VarArgs takes no defaults");

  static constexpr int MinArgs() {
    constexpr bool optional[] = {kOptionalParam<P>..., false};
    int req = 0;
    for (int i = 0; i < N; ++i)
      if (i < N - K && !optional[i]) req = i + 1;
    return req;
  }

  static int Score(lua_State* L, int first, int nargs) {
    if (nargs < MinArgs()) return 0;
    for (int i = kArity; i < nargs; ++i)
      if (!lua_isnil(L, first + i)) return 0;
    return ScoreEach(L, first, nargs, std::index_sequence_for<P...>{});
  }
  template <size_t... I>
  static int ScoreEach([[maybe_unused]] lua_State* L, [[maybe_unused]] int first,
                       [[maybe_unused]] int nargs, std::index_sequence<I...>) {
    int total = 1;
    bool ok = true;
    (
        [&] {
          if (!ok || static_cast<int>(I) >= nargs) return;
          if constexpr (IsVarArgs<Bare<P>>::value) {
            // As that many std::optional<LuaValue> parameters.
            for (int j = static_cast<int>(I); j < nargs && j < kArity; ++j)
              total += lua_isnoneornil(L, first + j) ? fit::kNil : fit::kAny;
          } else {
            int s = Stack<Bare<P>>::Score(L, first + static_cast<int>(I));
            if (s == 0) ok = false;
            total += s;
          }
        }(),
        ...);
    return ok ? total : 0;
  }

  // Converts the arguments, calls fn(args...) and pushes the results.
  template <class R, class Fn>
  static int Run(lua_State* L, int first, int nargs, const DefaultArgs<D...>& defs, Fn&& fn) {
    return RunIdx<R>(L, first, nargs, defs, fn, std::index_sequence_for<P...>{});
  }
  template <class R, class Fn, size_t... I>
  static int RunIdx(lua_State* L, [[maybe_unused]] int first, [[maybe_unused]] int nargs,
                    [[maybe_unused]] const DefaultArgs<D...>& defs, Fn& fn, std::index_sequence<I...>) {
    std::tuple<ArgSlot<P>...> slots;
    (LoadOne<I>(std::get<I>(slots), L, first, nargs, defs), ...);
    int n = 0;
    if constexpr (std::is_void_v<R>) {
      fn(std::get<I>(slots).Pass()...);
    } else {
      decltype(auto) r = fn(std::get<I>(slots).Pass()...);
      PushOne<R>(L, std::forward<R>(r));
      n = 1;
    }
    ((n += std::get<I>(slots).PushBack(L)), ...);
    return n;
  }
  template <size_t I, class Slot>
  static void LoadOne(Slot& s, lua_State* L, int first, int nargs, const DefaultArgs<D...>& defs) {
    constexpr int idx = static_cast<int>(I);
    if constexpr (IsVarArgs<typename Slot::B>::value) {
      if (idx < nargs) s.LoadRest(L, first + idx, std::min(nargs, kArity) - idx);
      else s.LoadEmpty();
    } else {
      if (idx < nargs) {
        s.Load(L, first + idx);
        return;
      }
      if constexpr (idx >= N - K) {
        s.LoadDefault(std::get<idx - (N - K)>(defs.values));
      } else {
        s.LoadEmpty();
      }
    }
  }
};

// The object at idx as the member's self; raises "object destroyed" for a
// destroyed engine object.
template <class C>
C* SelfAt(lua_State* L, int idx, const MethodInfo& mi) {
  const ClassInfo* c = ClassOf<C>();
  if (c && c->isValue) {
    if (void* v = ValueAt(L, idx, c)) return static_cast<C*>(v);
    throw ScriptError("invalid self for " + mi.qualified);
  }
  Proxy* p = ProxyAt(L, idx);
  if (!p) throw ScriptError("invalid self for " + mi.qualified);
  CheckUsable(L, p, mi.name);
  C* r = ObjectFrom<C>(p);
  if (!r) throw ScriptError("invalid self for " + mi.qualified);
  return r;
}

// Self passed as the first parameter of a free function or lambda.
template <class S>
decltype(auto) SelfArg(lua_State* L, const MethodInfo& mi, std::shared_ptr<void>& keep) {
  using B = Bare<S>;
  if constexpr (std::is_pointer_v<B>) {
    return SelfAt<Bare<std::remove_pointer_t<B>>>(L, 1, mi);
  } else if constexpr (requires { typename B::element_type; }) {
    using E = typename B::element_type;
    SelfAt<Bare<E>>(L, 1, mi);
    B sp = SharedFrom<Bare<E>>(L, 1);
    keep = sp;
    return sp;
  } else {
    return static_cast<B&>(*SelfAt<B>(L, 1, mi));
  }
}

template <class F>
struct SplitSelf;
template <class S, class... A>
struct SplitSelf<Types<S, A...>> {
  using Self = S;
  using Rest = Types<A...>;
};

enum class CallKind { Method, Static };

template <CallKind kKind, class F, class Defs>
Overload MakeOverload(F f, Defs defs, const MethodInfo* mi) {
  using Tr = Callable<F>;
  using R = typename Tr::Ret;
  Overload o;
  if constexpr (Tr::kMember) {
    using C = typename Tr::Class;
    using Inv = Invoker<typename Tr::Args, Defs>;
    o.minArgs = Inv::MinArgs();
    o.maxArgs = Inv::kArity;
    o.score = [](lua_State* L, int first, int nargs) { return Inv::Score(L, first, nargs); };
    o.call = [f, defs, mi](lua_State* L, int first, int nargs) {
      C* self = SelfAt<C>(L, 1, *mi);
      return Inv::template Run<R>(L, first, nargs, defs,
                                  [&](auto&&... a) -> decltype(auto) { return (self->*f)(std::forward<decltype(a)>(a)...); });
    };
  } else if constexpr (kKind == CallKind::Method) {
    if constexpr (requires { typename SplitSelf<typename Tr::Args>::Self; }) {
      using Split = SplitSelf<typename Tr::Args>;
      using Inv = Invoker<typename Split::Rest, Defs>;
      o.minArgs = Inv::MinArgs();
      o.maxArgs = Inv::kArity;
      o.score = [](lua_State* L, int first, int nargs) { return Inv::Score(L, first, nargs); };
      o.call = [f, defs, mi](lua_State* L, int first, int nargs) {
        std::shared_ptr<void> keep;
        decltype(auto) self = SelfArg<typename Split::Self>(L, *mi, keep);
        return Inv::template Run<R>(L, first, nargs, defs, [&](auto&&... a) -> decltype(auto) {
          return f(self, std::forward<decltype(a)>(a)...);
        });
      };
    } else {
      throw std::logic_error("a method callable needs the object as first parameter: " + mi->qualified);
    }
  } else {
    using Inv = Invoker<typename Tr::Args, Defs>;
    o.minArgs = Inv::MinArgs();
    o.maxArgs = Inv::kArity;
    o.score = [](lua_State* L, int first, int nargs) { return Inv::Score(L, first, nargs); };
    o.call = [f, defs](lua_State* L, int first, int nargs) {
      return Inv::template Run<R>(L, first, nargs, defs,
                                  [&](auto&&... a) -> decltype(auto) { return f(std::forward<decltype(a)>(a)...); });
    };
  }
  return o;
}

// ---- builders --------------------------------------------------------------

template <class T, bool kValue = false>
class Class {
 public:
  explicit Class(const std::string& fullName) : info_(Registry::Instance().Define(typeid(T), fullName)) {
    if constexpr (kValue) {
      static_assert(std::is_trivially_destructible_v<T>, "value types are plain data");
      info_.isValue = true;
    }
    if constexpr (std::is_base_of_v<Object, T>) {
      info_.engineType = &T::StaticType();
      info_.fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
      Registry::Instance().MapEngine(info_.engineType, &info_);
    }
    // A bound component type is in the component registry from the start,
    // so templates and scripts can name it before C++ code touches it.
    if constexpr (std::is_base_of_v<Component, T>) ComponentRegistry::Instance().Ensure<T>();
    // Native routines, operations and wait objects yielded from Lua pass
    // through as themselves.
    if constexpr (std::is_base_of_v<IRoutine, T> || std::is_base_of_v<AsyncOperation, T> ||
                  std::is_base_of_v<IYieldObject, T>) {
      info_.toYield = [](lua_State* L, int idx) -> std::optional<YieldValue> {
        std::shared_ptr<T> sp = SharedFrom<T>(L, idx);
        if (!sp) return std::nullopt;
        if constexpr (std::is_base_of_v<IRoutine, T>) return YieldValue(std::shared_ptr<IRoutine>(sp));
        else if constexpr (std::is_base_of_v<AsyncOperation, T>) return YieldValue(std::shared_ptr<AsyncOperation>(sp));
        else return YieldValue(std::shared_ptr<IYieldObject>(sp));
      };
    }
  }

  template <class B>
  Class& Base() {
    static_assert(std::is_base_of_v<B, T>, "Base<B> needs T derived from B");
    info_.baseType = typeid(B);
    info_.upcast = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
    return *this;
  }

  // Value types construct a value, other classes a shared object.
  template <class... A>
  Class& Constructor() {
    if constexpr (kValue) return Factory([](A... a) { return T(std::forward<A>(a)...); });
    else return Factory([](A... a) { return std::make_shared<T>(std::forward<A>(a)...); });
  }
  template <class F, class... D>
  Class& Factory(F f, DefaultArgs<D...> defs = {}) {
    MethodInfo& mi = Ctor();
    mi.overloads.push_back(MakeOverload<CallKind::Static>(std::move(f), defs, &mi));
    return *this;
  }

  template <class F, class... D>
  Class& Method(const std::string& name, F f, DefaultArgs<D...> defs = {}) {
    MethodInfo& mi = info_.Method(name, false);
    mi.overloads.push_back(MakeOverload<CallKind::Method>(std::move(f), defs, &mi));
    return *this;
  }
  template <class F, class... D>
  Class& Static(const std::string& name, F f, DefaultArgs<D...> defs = {}) {
    MethodInfo& mi = info_.Method(name, true);
    mi.overloads.push_back(MakeOverload<CallKind::Static>(std::move(f), defs, &mi));
    return *this;
  }
  // Operator metamethods ("__add", "__mul", "__unm", "__eq", ...): statics
  // over the operands, with overloads.
  template <class F>
  Class& Meta(const std::string& event, F f) {
    auto it = info_.metamethods.find(event);
    MethodInfo* mi;
    if (it == info_.metamethods.end()) {
      info_.methodStore.push_back(std::make_unique<MethodInfo>());
      mi = info_.methodStore.back().get();
      mi->name = event;
      mi->qualified = info_.fullName + "." + event;
      mi->isStatic = true;
      info_.metamethods[event] = mi;
    } else {
      mi = it->second;
    }
    mi->overloads.push_back(MakeOverload<CallKind::Static>(std::move(f), DefaultArgs<>{}, mi));
    return *this;
  }

  template <class M>
  Class& Field(const std::string& name, M T::*m) {
    PropertyInfo& p = Prop(name, false);
    p.get = Getter(name, [m](const T& o) -> const M& { return o.*m; });
    p.set = Setter(name, [m](T& o, const M& v) { o.*m = v; });
    if constexpr (std::is_default_constructible_v<M>) {
      info_.fieldWriters.emplace_back(name, [m](void* obj, lua_State* L, int idx) {
        if (Stack<M>::Score(L, idx) > 0) static_cast<T*>(obj)->*m = Stack<M>::Get(L, idx);
      });
    }
    return *this;
  }
  template <class G>
  Class& Property(const std::string& name, G get) {
    Prop(name, false).get = Getter(name, get);
    return *this;
  }
  template <class G, class S>
  Class& Property(const std::string& name, G get, S set) {
    PropertyInfo& p = Prop(name, false);
    p.get = Getter(name, get);
    p.set = Setter(name, set);
    return *this;
  }
  template <class V>
  Class& StaticField(const std::string& name, V* var) {
    PropertyInfo& p = Prop(name, true);
    p.get = StaticGetter([var]() -> const V& { return *var; });
    if constexpr (!std::is_const_v<V>) p.set = StaticSetter([var](const V& v) { *var = v; });
    return *this;
  }
  template <class G>
  Class& StaticProperty(const std::string& name, G get) {
    Prop(name, true).get = StaticGetter(get);
    return *this;
  }
  template <class G, class S>
  Class& StaticProperty(const std::string& name, G get, S set) {
    PropertyInfo& p = Prop(name, true);
    p.get = StaticGetter(get);
    p.set = StaticSetter(set);
    return *this;
  }
  template <class V>
  Class& Constant(const std::string& name, V value) {
    info_.constants.emplace_back(name, [value](lua_State* L) { PushOne<const V&>(L, value); });
    return *this;
  }
  // A value type that scripts may yield from a routine (an engine wait).
  Class& Yields() {
    if constexpr (std::is_constructible_v<YieldValue, T>) {
      info_.toYield = [](lua_State* L, int idx) -> std::optional<YieldValue> {
        if (void* v = ValueAt(L, idx, ClassOf<T>())) return YieldValue(*static_cast<T*>(v));
        return std::nullopt;
      };
    }
    return *this;
  }

  // obj:Name("+", fn) subscribes, obj:Name("-", fn) removes the last equal one.
  template <class E>
  Class& Event(const std::string& name, E T::*ev) {
    return Method(name, [ev](T& self, const std::string& op, typename E::Handler h) {
      EventOp(self.*ev, op, std::move(h));
    });
  }
  template <class E>
  Class& StaticEvent(const std::string& name, E* ev) {
    return Static(name, [ev](const std::string& op, typename E::Handler h) { EventOp(*ev, op, std::move(h)); });
  }

 protected:
  template <class E>
  static void EventOp(E& ev, const std::string& op, typename E::Handler h) {
    if (op == "+") ev.Add(std::move(h));
    else if (op == "-") ev.Remove(h);
    else throw ScriptError("event operation must be \"+\" or \"-\", got \"" + op + "\"");
  }

  MethodInfo& Ctor() {
    if (!info_.ctor) {
      info_.methodStore.push_back(std::make_unique<MethodInfo>());
      info_.ctor = info_.methodStore.back().get();
      info_.ctor->name = "ctor";
      info_.ctor->qualified = info_.fullName + ".ctor";
      info_.ctor->isStatic = true;
    }
    return *info_.ctor;
  }
  PropertyInfo& Prop(const std::string& name, bool isStatic) {
    PropertyInfo& p = isStatic ? info_.staticProps[name] : info_.props[name];
    p.name = name;
    p.qualified = info_.fullName + "." + name;
    return p;
  }
  MethodInfo* Accessor(const std::string& name) {
    info_.methodStore.push_back(std::make_unique<MethodInfo>());
    MethodInfo* mi = info_.methodStore.back().get();
    mi->name = name;
    mi->qualified = info_.fullName + "." + name;
    return mi;
  }
  // Accessors run as methods with self at 1 and arguments from 3 on.
  template <class G>
  std::function<void(lua_State*)> Getter(const std::string& name, G g) {
    MethodInfo* mi = Accessor(name);
    auto o = std::make_shared<Overload>(MakeOverload<CallKind::Method>(std::move(g), DefaultArgs<>{}, mi));
    return [o](lua_State* L) {
      if (o->call(L, 3, 0) != 1) lua_pushnil(L);
    };
  }
  template <class S>
  std::function<void(lua_State*)> Setter(const std::string& name, S s) {
    MethodInfo* mi = Accessor(name);
    auto o = std::make_shared<Overload>(MakeOverload<CallKind::Method>(std::move(s), DefaultArgs<>{}, mi));
    return [o, mi](lua_State* L) {
      if (!o->score(L, 3, 1)) throw ScriptError("invalid value for " + mi->qualified);
      o->call(L, 3, 1);
    };
  }
  template <class G>
  std::function<void(lua_State*)> StaticGetter(G g) {
    auto o = std::make_shared<Overload>(MakeOverload<CallKind::Static>(std::move(g), DefaultArgs<>{}, nullptr));
    return [o](lua_State* L) {
      if (o->call(L, 3, 0) != 1) lua_pushnil(L);
    };
  }
  template <class S>
  std::function<void(lua_State*)> StaticSetter(S s) {
    auto o = std::make_shared<Overload>(MakeOverload<CallKind::Static>(std::move(s), DefaultArgs<>{}, nullptr));
    std::string q = info_.fullName;
    return [o, q](lua_State* L) {
      if (!o->score(L, 3, 1)) throw ScriptError("invalid value for static member of " + q);
      o->call(L, 3, 1);
    };
  }
  ClassInfo& info_;
};

// A value type: copied into Lua as typed userdata, built from a table by
// its field names where a parameter expects it.
template <class T>
using Value = Class<T, true>;

template <class E>
class Enum {
 public:
  explicit Enum(const std::string& fullName) : info_(Registry::Instance().Define(typeid(E), fullName)) {
    info_.isEnum = true;
  }
  Enum& Value(const std::string& name, E v) {
    auto n = static_cast<lua_Integer>(v);
    info_.constants.emplace_back(name, [n](lua_State* L) { lua_pushinteger(L, n); });
    return *this;
  }

 private:
  ClassInfo& info_;
};

// Lets a Lua table stand for interface I where a parameter takes
// shared_ptr<I> (or I*): the factory wraps the table, typically in a class
// whose overrides call TableInterface::Call.
template <class I>
void Interface(std::function<std::shared_ptr<I>(const LuaTable&)> factory) {
  Registry::Instance().DefineInterface(
      typeid(I), [factory](const LuaTable& t) -> std::shared_ptr<void> { return factory(t); });
}

// A Lua table seen as an interface: each call looks up the operation by
// name and calls it with the table first. A missing function raises
// "no such function " + name.
class TableInterface {
 public:
  TableInterface() = default;
  explicit TableInterface(LuaTable t) : table_(std::move(t)) {}
  template <class R = void, class... A>
  R Call(const char* name, A&&... args) const;
  const LuaTable& table() const { return table_; }

 private:
  LuaTable table_;
};

// ---- template definitions ---------------------------------------------------

template <class T, class E>
void Stack<T, E>::FromTable(lua_State* L, int i, T& out) {
  const ClassInfo* c = ClassOf<T>();
  if (!c) return;
  i = lua_absindex(L, i);
  for (const auto& [name, write] : c->fieldWriters) {
    lua_pushlstring(L, name.data(), name.size());
    if (lua_rawget(L, i) != LUA_TNIL) write(&out, L, -1);
    lua_pop(L, 1);
  }
}

template <class... A>
std::vector<LuaValue> LuaFunction::Call(A&&... args) const {
  lua_State* L = Acquire();
  if (!L) return {};
  lua_checkstack(L, static_cast<int>(sizeof...(A)) + 4);
  Push(L);
  (PushOne<A>(L, std::forward<A>(args)), ...);
  return CallCollect(L, static_cast<int>(sizeof...(A)));
}

// Raises the error on top of the stack (from a protected call with the
// message handler) as LuaError after restoring the stack to `top`.
[[noreturn]] void ThrowCallError(lua_State* L, int top);

// The function and `extra` leading arguments are on the stack (above the
// message handler at `msgh` when PrepareCall pushed one); pushes args, calls,
// converts the first result and leaves the stack at `top`.
template <class R, class... A>
R FinishCall(lua_State* L, int top, int msgh, int extra, A&&... args) {
  (PushOne<A>(L, std::forward<A>(args)), ...);
  if (lua_pcall(L, extra + static_cast<int>(sizeof...(A)), std::is_void_v<R> ? 0 : 1, msgh) != LUA_OK)
    ThrowCallError(L, top);
  if constexpr (std::is_void_v<R>) {
    // With the fixed handler a call without results leaves the stack as it was.
    if (msgh > top) lua_settop(L, top);
  } else if constexpr (std::is_same_v<Bare<R>, bool>) {
    bool r = lua_toboolean(L, -1) != 0;  // a result's truth, as Lua sees it
    lua_settop(L, top);
    return r;
  } else {
    using B = Bare<R>;
    B r = Stack<B>::Score(L, -1) > 0 ? Stack<B>::Get(L, -1) : B{};
    lua_settop(L, top);
    return r;
  }
}

// Calls the function held by registry reference `ref` of the live state L.
template <class R, class... A>
[[gnu::always_inline]] inline R InvokeRef(lua_State* L, int ref, A&&... args) {
  int top = lua_gettop(L);
  int msgh = PrepareCall(L, top, static_cast<int>(sizeof...(A)) + 4);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
  return FinishCall<R>(L, top, msgh, 0, std::forward<A>(args)...);
}

template <class R, class... A>
R LuaFunction::Invoke(A&&... args) const {
  lua_State* L = Acquire();
  if (!L) {
    if constexpr (std::is_void_v<R>) return;
    else return R{};
  }
  return InvokeRef<R>(L, slot_->ref(), std::forward<A>(args)...);
}

template <class R, class... A>
R LuaTarget<R, A...>::Invoke(A... args) {
  if (ref != LUA_NOREF && core->alive.load(std::memory_order_acquire)) [[likely]]
    return InvokeRef<R>(core->L, ref, std::forward<A>(args)...);
  return fn.template Invoke<R>(std::forward<A>(args)...);  // inert: logs why
}

template <class T, class K>
T LuaTable::Get(const K& key) const {
  lua_State* L = Acquire();
  if (!L) return T{};
  int top = lua_gettop(L);
  lua_checkstack(L, 4);
  Push(L);
  PushOne<const K&>(L, key);
  GetProtected(L);
  T r = Stack<Bare<T>>::Score(L, -1) > 0 && !lua_isnil(L, -1) ? Stack<Bare<T>>::Get(L, -1) : T{};
  lua_settop(L, top);
  return r;
}

template <class K, class V>
void LuaTable::Set(const K& key, const V& value) const {
  lua_State* L = Acquire();
  if (!L) return;
  int top = lua_gettop(L);
  lua_checkstack(L, 5);
  Push(L);
  PushOne<const K&>(L, key);
  PushOne<const V&>(L, value);
  SetProtected(L);
  lua_settop(L, top);
}


// Walks a dotted path from the table at `root` (protected); leaves the value.
void PushPath(lua_State* L, int root, std::string_view path);
void SetPath(lua_State* L, int root, std::string_view path, int value);

template <class T>
T LuaTable::GetInPath(std::string_view path) const {
  lua_State* L = Acquire();
  if (!L) return T{};
  int top = lua_gettop(L);
  Push(L);
  PushPath(L, top + 1, path);
  T r = Stack<Bare<T>>::Score(L, -1) > 0 && !lua_isnil(L, -1) ? Stack<Bare<T>>::Get(L, -1) : T{};
  lua_settop(L, top);
  return r;
}

template <class V>
void LuaTable::SetInPath(std::string_view path, const V& value) const {
  lua_State* L = Acquire();
  if (!L) return;
  int top = lua_gettop(L);
  Push(L);
  PushOne<const V&>(L, value);
  SetPath(L, top + 1, path, top + 2);
  lua_settop(L, top);
}

template <class T>
std::vector<T> LuaTable::ToList() const {
  lua_State* L = Acquire();
  if (!L) return {};
  int top = lua_gettop(L);
  Push(L);
  std::vector<T> out = Stack<std::vector<T>>::Get(L, -1);
  lua_settop(L, top);
  return out;
}

template <class T>
T LuaValue::As() const {
  using B = Bare<T>;
  if constexpr (std::is_same_v<B, LuaValue>) {
    return *this;
  } else {
    std::shared_ptr<EnvCore> core;
    if (auto* t = If<LuaTable>()) core = t->Core();
    else if (auto* f = If<LuaFunction>()) core = f->Core();
    else if (auto* r = If<LuaRef>()) core = r->Core();
    if (core) {
      if (!CheckAlive(core)) return B{};
      lua_State* L = core->L;
      int top = lua_gettop(L);
      PushValue(L, *this);
      B r = Stack<B>::Score(L, -1) > 0 ? Stack<B>::Get(L, -1) : B{};
      lua_settop(L, top);
      return r;
    }
    // Plain values convert without a state.
    if constexpr (std::is_same_v<B, bool>) {
      auto* b = If<bool>();
      return b ? *b : false;
    } else if constexpr (std::is_arithmetic_v<B>) {
      if (auto* i = If<int64_t>()) return static_cast<B>(*i);
      if (auto* d = If<double>()) return static_cast<B>(*d);
      return B{};
    } else if constexpr (std::is_same_v<B, std::string>) {
      auto* s = If<std::string>();
      return s ? *s : std::string();
    } else if constexpr (requires { typename B::element_type; }) {
      if (auto* o = If<std::shared_ptr<Object>>())
        return std::dynamic_pointer_cast<typename B::element_type>(*o);
      return B{};
    } else {
      return B{};
    }
  }
}

template <class R, class... A>
int CallDelegate(lua_State* L, const Delegate<R(A...)>& d) {
  using Inv = Invoker<Types<A...>, DefaultArgs<>>;
  int nargs = lua_gettop(L) - 1;  // the callable itself is at 1
  if (!Inv::Score(L, 2, nargs)) throw ScriptError("invalid arguments to native callback!");
  return Inv::template Run<R>(L, 2, nargs, DefaultArgs<>{}, [&](auto&&... a) -> decltype(auto) {
    return d(std::forward<decltype(a)>(a)...);
  });
}

template <class T>
std::function<int(lua_State*)> Stack<T, std::enable_if_t<IsDelegate<T>::value>>::MakeCall(typename Info::D d) {
  return [d](lua_State* L) -> int { return CallDelegate(L, d); };
}

template <class R, class... A>
R TableInterface::Call(const char* name, A&&... args) const {
  lua_State* L = table_.Acquire();
  if (!L) {
    if constexpr (std::is_void_v<R>) return;
    else return R{};
  }
  int top = lua_gettop(L);
  int msgh = PrepareCall(L, top, static_cast<int>(sizeof...(A)) + 5);
  table_.Push(L);
  if (!GetFieldProtected(L, name) || lua_type(L, -1) != LUA_TFUNCTION) {
    lua_settop(L, top);
    throw LuaError(std::string("no such function ") + name, {});
  }
  lua_insert(L, -2);  // function, table
  return FinishCall<R>(L, top, msgh, 1, std::forward<A>(args)...);
}

}  // namespace platform::lua

// Defines a binding function and registers it at start (once, however
// often it is called).
#define QUOR_LUA_BINDING(Id)                                              \
  namespace platform::lua::bindings {                                     \
  void Body_##Id();                                                       \
  void Bind_##Id() {                                                      \
    static bool done = false;                                             \
    if (!done) {                                                          \
      done = true;                                                        \
      Body_##Id();                                                        \
    }                                                                     \
  }                                                                       \
  [[maybe_unused]] static const bool kBound_##Id = (Bind_##Id(), true);   \
  }                                                                       \
  void platform::lua::bindings::Body_##Id()

