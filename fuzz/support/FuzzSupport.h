#pragma once
// Shared pieces of the fuzz targets: a silent log, a scratch folder for
// parsers that read files, and a Lua state for the script-facing decoders.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <lua.hpp>

#include "platform/Log.h"

namespace fuzz {

// Refusals log; at millions of runs the log is only noise.
inline void QuietLog() {
  static const bool once = (platform::Debug::SetEnabled(false), true);
  (void)once;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// One folder per process, removed at exit.
inline const std::filesystem::path& Scratch() {
  static const std::filesystem::path dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quor-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Scratch(), ec);
    });
    return std::filesystem::path(tmpl);
  }();
  return dir;
}

inline void Write(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  std::fclose(f);
}

// A state with the standard libraries and the extension set preloaded, in
// which `script` defines the global function fuzz(bytes). fail(text) in a
// script is a finding: it aborts.
inline lua_State* LuaWith(const char* script, lua_CFunction openExtensions) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  lua_pushcfunction(L, openExtensions);
  lua_call(L, 0, 0);
  lua_pushcfunction(L, [](lua_State* L) -> int {
    std::fprintf(stderr, "finding: %s\n", luaL_tolstring(L, 1, nullptr));
    std::abort();
  });
  lua_setglobal(L, "fail");
  if (luaL_dostring(L, script) != LUA_OK) {
    std::fprintf(stderr, "fuzz script: %s\n", lua_tostring(L, -1));
    std::abort();
  }
  return L;
}

// Calls fuzz(bytes); a Lua error is a refusal, not a finding.
inline void LuaRun(lua_State* L, std::string_view bytes) {
  lua_getglobal(L, "fuzz");
  lua_pushlstring(L, bytes.data(), bytes.size());
  lua_pcall(L, 1, 0, 0) == LUA_OK ? void() : lua_pop(L, 1);
}

}  // namespace fuzz
