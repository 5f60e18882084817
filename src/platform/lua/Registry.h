#pragma once
// The process-wide registry of bound types. Binding files fill it at start
// (see LuaBind.h); every new environment installs all of it under CS.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/lua/LuaCore.h"

namespace platform::lua {

class LuaTable;

// One callable shape of a member. Arguments start at `first` (after self for
// instance members); `nargs` counts them.
struct Overload {
  int minArgs = 0;
  int maxArgs = 0;
  // 0 when the arguments do not fit, else a fitness (higher is better).
  std::function<int(lua_State*, int first, int nargs)> score;
  // Converts, calls, pushes the results and returns their count.
  std::function<int(lua_State*, int first, int nargs)> call;
};

struct MethodInfo {
  std::string name;
  std::string qualified;  // "Full.Type.Name.Member", for error texts
  bool isStatic = false;
  std::vector<Overload> overloads;
};

// Getter: self (or the class table) at 1, pushes one value. Setter: the new
// value at 3.
struct PropertyInfo {
  std::string name;
  std::string qualified;
  std::function<void(lua_State*)> get;
  std::function<void(lua_State*)> set;
};

struct ClassInfo {
  std::string fullName;
  std::type_index type = typeid(void);
  bool isValue = false;
  bool isEnum = false;

  std::optional<std::type_index> baseType;
  void* (*upcast)(void*) = nullptr;  // this type's pointer to the base's
  mutable const ClassInfo* base = nullptr;  // resolved at install

  const TypeInfo* engineType = nullptr;      // engine object classes
  void* (*fromObject)(Object*) = nullptr;    // dynamic_cast to this type

  std::vector<std::unique_ptr<MethodInfo>> methodStore;
  std::map<std::string, MethodInfo*> methods;        // instance
  std::map<std::string, MethodInfo*> staticMethods;
  std::map<std::string, MethodInfo*> metamethods;    // "__add", "__mul", ...
  std::map<std::string, PropertyInfo> props;
  std::map<std::string, PropertyInfo> staticProps;
  std::vector<std::pair<std::string, std::function<void(lua_State*)>>> constants;
  MethodInfo* ctor = nullptr;

  // Value types: the size of the value and a field writer used to build one
  // from a Lua table by field names.
  std::vector<std::pair<std::string, std::function<void(void*, lua_State*, int)>>> fieldWriters;
  // Converts the value at idx to a platform wait / routine when it is one.
  std::function<std::optional<YieldValue>(lua_State*, int)> toYield;

  MethodInfo& Method(const std::string& name, bool isStatic);
};

class Registry {
 public:
  static Registry& Instance();
  ClassInfo& Define(std::type_index type, const std::string& fullName);
  const ClassInfo* Find(std::type_index type) const;
  const ClassInfo* FindByName(const std::string& fullName) const;
  const ClassInfo* FindEngine(const TypeInfo* t) const;  // nearest registered base
  void MapEngine(const TypeInfo* t, ClassInfo* c);
  std::vector<std::string> Names() const;

  using InterfaceFactory = std::function<std::shared_ptr<void>(const LuaTable&)>;
  void DefineInterface(std::type_index type, InterfaceFactory f);
  const InterfaceFactory* FindInterface(std::type_index type) const;

  // Builds CS, the metatables and the class tables in a new state.
  void Install(lua_State* L) const;

 private:
  std::map<std::type_index, std::unique_ptr<ClassInfo>> byType_;
  std::map<std::string, ClassInfo*> byName_;
  std::map<const TypeInfo*, ClassInfo*> byEngine_;
  std::map<std::type_index, InterfaceFactory> interfaces_;
};

template <class T>
const ClassInfo* ClassOf() {
  static const ClassInfo* c = nullptr;  // cached once registered
  if (!c) c = Registry::Instance().Find(typeid(T));
  return c;
}

// Pushes the cached proxy of `key` if there is one.
bool PushCached(lua_State* L, const void* key);
// Creates (and caches) a proxy. cls may be null: an opaque userdata.
void PushNewProxy(lua_State* L, const ClassInfo* cls, void* ptr, Object* obj,
                  std::shared_ptr<void> owner, const void* key);
// Pointer to `target`'s C++ type from a proxy, walking registered bases;
// null when unrelated. distance (optional) receives the number of steps.
void* CastProxy(const Proxy* p, const ClassInfo* target, int* distance = nullptr);
// Whether a proxy is usable as self: throws ScriptError naming the member.
void CheckUsable(lua_State* L, const Proxy* p, const std::string& qualified);
// Pushes a new value box of cls and returns the storage for the value.
void* NewValueBox(lua_State* L, const ClassInfo* cls, size_t size, size_t align);
// The value stored in a box of exactly cls at idx, or null.
void* ValueAt(lua_State* L, int idx, const ClassInfo* cls);
// Null test as the scripts see it: nil, a released proxy or a destroyed object.
bool IsNullAt(lua_State* L, int idx);
// Drops the strong references of proxies whose engine object was destroyed.
size_t ReleaseDestroyed(lua_State* L);

}  // namespace platform::lua
