# quor_module(<target> DIRS <folder under src/>... DEPS <libs>...)
# A static library from the .cpp files directly inside the listed folders.
function(quor_module target)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${M_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${d}/*.cpp ${PROJECT_SOURCE_DIR}/src/${d}/*.c)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    # A layer with no sources yet still links.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${stub} "")
    list(APPEND srcs ${stub})
  endif()
  # Lua registrations (Foo_lua.cpp) are only static initializers: nothing
  # refers to them, so inside an archive the linker would drop them. They go
  # into an object library whose objects join every final link instead.
  set(binding_srcs ${srcs})
  list(FILTER binding_srcs INCLUDE REGEX "_lua\\.cpp$")
  list(FILTER srcs EXCLUDE REGEX "_lua\\.cpp$")
  if(NOT srcs)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${stub} "")
    list(APPEND srcs ${stub})
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${M_DEPS})
  if(binding_srcs)
    # Usage requirements only, no link edge: object libraries may not sit in
    # the static-library cycle between core and the layers above it. A final
    # target that runs no Lua (the bundle tool) sets QUOR_NO_LUA_BINDINGS and
    # links only the archive members it calls.
    add_library(${target}_bindings OBJECT ${binding_srcs})
    target_include_directories(${target}_bindings PRIVATE ${PROJECT_SOURCE_DIR}/src
      $<TARGET_PROPERTY:${target},INTERFACE_INCLUDE_DIRECTORIES>
      $<TARGET_PROPERTY:quor_lua,INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target}_bindings PRIVATE
      $<TARGET_PROPERTY:${target},INTERFACE_COMPILE_DEFINITIONS>)
    target_link_libraries(${target} INTERFACE
      $<$<NOT:$<BOOL:$<TARGET_PROPERTY:QUOR_NO_LUA_BINDINGS>>>:$<TARGET_OBJECTS:${target}_bindings>>)
  endif()
endfunction()

# quor_tests(<target> DIRS <folder under tests/>... DEPS <libs>...)
# One GoogleTest executable from the listed folders; every test is its own CTest case.
function(quor_tests target)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${M_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${M_DEPS} quor_testsupport GTest::gmock GTest::gtest)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QUOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}" TIMEOUT 120 LABELS ${target})
endfunction()

# quor_bench(<target> DIRS <folder under bench/>... DEPS <libs>...)
function(quor_bench target)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${M_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs} ${PROJECT_SOURCE_DIR}/bench/support/RatioMain.cpp)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${target} PRIVATE ${M_DEPS} benchmark::benchmark)
  set_property(GLOBAL APPEND PROPERTY QUOR_BENCHES ${target})
endfunction()
