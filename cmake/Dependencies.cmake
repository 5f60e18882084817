# Every dependency comes from a Debian package installed by scripts/setup.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(Boost 1.74 REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(RapidJSON CONFIG REQUIRED)
add_library(Quor::RapidJSON INTERFACE IMPORTED)
target_include_directories(Quor::RapidJSON INTERFACE ${RAPIDJSON_INCLUDE_DIRS})
find_package(Protobuf REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)

# Lua 5.4 built as C: errors are longjmp, so no C++ exception may cross a Lua frame.
pkg_check_modules(LUA54 REQUIRED IMPORTED_TARGET lua5.4)
add_library(Quor::Lua INTERFACE IMPORTED)
target_link_libraries(Quor::Lua INTERFACE PkgConfig::LUA54)

# Static Lua extension libraries from Debian's lua-*-dev packages.
foreach(ext lpeg zlib socket)
  find_library(LUA54_${ext}_LIB NAMES liblua5.4-${ext}.a REQUIRED)
endforeach()
add_library(Quor::LuaExt INTERFACE IMPORTED)
target_link_libraries(Quor::LuaExt INTERFACE
  ${LUA54_lpeg_LIB} ${LUA54_zlib_LIB} ${LUA54_socket_LIB} ZLIB::ZLIB Quor::Lua)

if(QUOR_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
# Loopback servers for tests and benchmarks.
if(QUOR_BUILD_TESTS OR QUOR_BUILD_BENCH)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(QUOR_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
