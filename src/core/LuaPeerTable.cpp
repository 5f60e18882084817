#include "core/LuaPeerTable.h"

using platform::lua::LuaFunction;
using platform::lua::LuaValue;

LuaValue LuaPeerTable::GetTable() const {
  if (IsDisposed()) return LuaValue();
  return LuaValue(peerTable_);
}

void LuaPeerTable::Dispose() {
  if (peerTable_.IsNull()) return;
  peerTable_.Dispose();
  peerTable_ = platform::lua::LuaTable();
}

std::optional<std::vector<LuaValue>> LuaPeerTable::Call(const std::string& path,
                                                         const std::vector<LuaValue>& args) const {
  if (IsDisposed()) return std::nullopt;
  auto fn = peerTable_.GetInPath<LuaFunction>(path);
  if (fn.IsNull()) return std::nullopt;
  return fn.CallArgs(args);
}
