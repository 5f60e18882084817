#pragma once
// Handles into a Lua environment (LuaRef, LuaTable, LuaFunction) and the
// dynamic value type for results of chunks and calls. Handles are cheap to
// copy (copies share one registry reference); dropping the last copy queues
// the reference for the environment's Tick, from any thread. Once the
// environment is disposed every handle is inert: a use logs
// "Lua environment disposed" and gives the empty result.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/lua/LuaCore.h"

namespace platform::lua {

// One registry reference. Main thread creates it; any thread may drop it.
class RefSlot {
 public:
  RefSlot(std::shared_ptr<EnvCore> core, int ref, const void* identity);
  ~RefSlot();
  RefSlot(const RefSlot&) = delete;
  RefSlot& operator=(const RefSlot&) = delete;

  bool Usable() const { return ref_ != LUA_NOREF && core_->alive.load(std::memory_order_acquire); }
  bool EnvAlive() const { return core_->alive.load(std::memory_order_acquire); }
  int ref() const { return ref_; }
  const std::shared_ptr<EnvCore>& core() const { return core_; }
  const void* identity() const { return identity_; }
  // Releases at once (main thread); later uses are inert.
  void Release();

 private:
  std::shared_ptr<EnvCore> core_;
  int ref_;
  const void* identity_;
};

class LuaValue;

class LuaRef {
 public:
  LuaRef() = default;
  // References the value at idx (nil gives an empty handle).
  static LuaRef FromStack(lua_State* L, int idx);

  bool IsNull() const { return !slot_; }
  // True when empty, disposed, or its environment is gone.
  bool IsDisposed() const { return !slot_ || !slot_->Usable(); }
  // Releases the reference now; a no-op when already inert.
  void Dispose();
  // Pushes the value onto L (of the same environment); logs and pushes nil
  // when inert. Returns whether the real value was pushed.
  bool Push(lua_State* L) const;
  // The main state, or null when inert (logs).
  lua_State* Acquire() const {
    if (slot_ && slot_->Usable()) [[likely]]
      return slot_->core()->L;
    return AcquireSlow();
  }
  std::shared_ptr<EnvCore> Core() const { return slot_ ? slot_->core() : nullptr; }
  const void* Identity() const { return slot_ ? slot_->identity() : nullptr; }
  // The registry reference (LUA_NOREF when empty or released).
  int Ref() const { return slot_ ? slot_->ref() : LUA_NOREF; }

  friend bool operator==(const LuaRef& a, const LuaRef& b) {
    if (a.slot_ == b.slot_) return true;
    if (!a.slot_ || !b.slot_) return false;
    return a.slot_->core() == b.slot_->core() && a.slot_->identity() == b.slot_->identity();
  }

 protected:
  lua_State* AcquireSlow() const;
  std::shared_ptr<RefSlot> slot_;
};

class LuaFunction : public LuaRef {
 public:
  LuaFunction() = default;
  explicit LuaFunction(LuaRef r) : LuaRef(std::move(r)) {}

  // Calls with converted arguments; all results. A Lua error throws LuaError.
  template <class... A>
  std::vector<LuaValue> Call(A&&... args) const;
  std::vector<LuaValue> CallArgs(const std::vector<LuaValue>& args) const;
  // Calls and converts the first result to R (R's default when it does not
  // convert); void discards results. No allocation for void and scalar R.
  template <class R = void, class... A>
  R Invoke(A&&... args) const;
};

class LuaTable : public LuaRef {
 public:
  LuaTable() = default;
  explicit LuaTable(LuaRef r) : LuaRef(std::move(r)) {}

  // table[key] converted to T; T's default when missing or not convertible.
  template <class T, class K>
  T Get(const K& key) const;
  template <class K, class V>
  void Set(const K& key, const V& value) const;
  // Dotted path "a.b.c"; a missing or non-table intermediate gives T's default.
  template <class T>
  T GetInPath(std::string_view path) const;
  template <class V>
  void SetInPath(std::string_view path, const V& value) const;
  // Raw length (#t without metamethods).
  size_t Length() const;
  // Ordered traversal over 1, 2, 3 ... to the first nil, each converted.
  template <class T>
  std::vector<T> ToList() const;
  // Every string-keyed entry converted to text (order: the table's own).
  std::map<std::string, std::string> ToDictionary() const;
};

// A Lua value on the native side. Engine objects come back as their shared
// pointer; other userdata, threads and value types stay referenced as LuaRef.
class LuaValue
    : public std::variant<std::monostate, bool, int64_t, double, std::string, LuaTable, LuaFunction,
                          std::shared_ptr<platform::Object>, LuaRef> {
 public:
  using Base = std::variant<std::monostate, bool, int64_t, double, std::string, LuaTable,
                            LuaFunction, std::shared_ptr<platform::Object>, LuaRef>;
  using Base::Base;
  LuaValue() = default;
  LuaValue(int v) : Base(int64_t{v}) {}
  LuaValue(float v) : Base(double{v}) {}
  LuaValue(const char* s) : Base(s ? Base(std::string(s)) : Base()) {}

  bool IsNil() const { return index() == 0; }
  template <class T>
  bool Is() const { return std::holds_alternative<T>(*this); }
  template <class T>
  const T* If() const { return std::get_if<T>(this); }
  // Number as double (integers widened); 0 otherwise.
  double Number() const;
  // Reads the value back as T through its environment (T's default when it
  // does not convert).
  template <class T>
  T As() const;
};

// Named values pushed as one new table, in order: a later name replaces an
// earlier one and a null value removes its name, as table writes do. Lets
// native code hand Lua a fresh table as an argument without holding a
// reference to it. Push only.
template <class V>
struct NamedValues {
  // Owned names: a push may run Lua (a collector step), which may change
  // whatever the names were read from.
  std::vector<std::pair<std::string, V>> entries;
  void Add(std::string name, V value) { entries.emplace_back(std::move(name), std::move(value)); }
};

// Reads the value at idx as a LuaValue; Push writes one.
LuaValue ReadValue(lua_State* L, int idx);
void PushValue(lua_State* L, const LuaValue& v);
// Runs the function on top (below nargs arguments) and collects all results.
std::vector<LuaValue> CallCollect(lua_State* L, int nargs);

}  // namespace platform::lua
