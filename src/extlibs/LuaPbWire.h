#pragma once
// The raw wire-format side of the "pb" module: pb.buffer (writing values by
// format string), pb.slice (reading them), pb.conv (integer and float
// conversions) and pb.io (binary files and standard streams).

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace extlibs::pbwire {

inline size_t VarintSize(uint64_t v) {
  size_t n = 1;
  while (v >= 0x80) {
    v >>= 7;
    ++n;
  }
  return n;
}

// Registers the metatables of pb.Buffer and pb.Slice (idempotent).
void RegisterWireTypes(lua_State* L);

// The bytes of a pb.Buffer, or what is left in a pb.Slice's current view.
bool ToView(lua_State* L, int idx, std::string_view& out);

// Appends bytes to the pb.Buffer at idx; raises if it is not one.
void AppendToBuffer(lua_State* L, int idx, const char* data, size_t len);

// pb.tohex, pb.fromhex and pb.result into the table on top of the stack.
void AddHelpers(lua_State* L);

}  // namespace extlibs::pbwire
