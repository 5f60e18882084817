#pragma once
// Native holder of one script table created for a native object. Inert once
// its environment is disposed.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/lua/LuaBind.h"

class LuaPeerTable {
 public:
  LuaPeerTable() = default;
  explicit LuaPeerTable(platform::lua::LuaTable table) : peerTable_(std::move(table)) {}

  // The held table, or nil.
  platform::lua::LuaValue GetTable() const;
  void SetTable(platform::lua::LuaTable table) { peerTable_ = std::move(table); }
  // True when no table is held, it was disposed, or its environment is gone.
  bool IsDisposed() const { return peerTable_.IsDisposed(); }
  void Dispose();

  template <class K, class V>
  void Set(const K& key, const V& value) const {
    if (!IsDisposed()) peerTable_.Set(key, value);
  }
  // The type's default when no table is held or the value does not convert.
  template <class V, class K>
  V Get(const K& key) const {
    if (IsDisposed()) return V{};
    return peerTable_.Get<V>(key);
  }
  template <class K>
  std::shared_ptr<LuaPeerTable> GetAsPeerTable(const K& key) const {
    if (IsDisposed()) return nullptr;
    auto sub = peerTable_.Get<platform::lua::LuaTable>(key);
    if (sub.IsNull()) return nullptr;
    return std::make_shared<LuaPeerTable>(std::move(sub));
  }
  // Calls the function at a dotted path (the table is not passed as self);
  // nullopt when no table is held or no function is there.
  std::optional<std::vector<platform::lua::LuaValue>> Call(
      const std::string& path, const std::vector<platform::lua::LuaValue>& args) const;

  const platform::lua::LuaTable& Table() const { return peerTable_; }

 private:
  platform::lua::LuaTable peerTable_;
};
