# vaultry_module(NAME DIR dir DEPS ...): a static library from every .cpp under dir.
# A folder that has no sources yet becomes an interface library, so headers-only modules work too.
function(vaultry_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${M_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    vaultry_unity(${name} 16 "${srcs}" VAULTRY_SOLO_SOURCES)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# vaultry_unity(target batch-size sources solo-list): compiles the target's sources in batches of a
# few files each, so one compiler run parses the shared headers and instantiates their templates once
# per batch; VAULTRY_UNITY=OFF compiles them one by one. Sources named (relative to the source tree)
# in the list variable solo-list compile on their own.
function(vaultry_unity name size srcs solo)
  if(NOT VAULTRY_UNITY)
    return()
  endif()
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
  # A batch includes its sources, so GCC takes each one for a header and warns of types from its
  # anonymous namespace held by a named type; each source is still its own file, so the warning
  # says nothing here. (Clang has no such warning, and would warn of the unknown option.)
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  foreach(src IN LISTS srcs)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    if(rel IN_LIST ${solo})
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# The flags every test source is compiled with (also the precompiled header's, which must match).
function(vaultry_test_flags name)
  # Test code only drives the game's libraries, which keep the build type's optimisation; left
  # unoptimised it compiles in about half the time.
  target_compile_options(${name} PRIVATE -O0)
  target_compile_definitions(${name} PRIVATE
    VAULTRY_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VAULTRY_BINARY_DIR="${CMAKE_BINARY_DIR}")
endfunction()

# vaultry_test(NAME DIR dir DEPS ...): one GoogleTest binary from every .cpp under tests/dir.
function(vaultry_test name)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${T_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main Threads::Threads)
  vaultry_test_flags(${name})
  # Every test source starts from one precompiled header, compiled once for all test programs:
  # GoogleTest, JSON, the standard library and the platform headers most test batches include, and
  # how GoogleTest prints JSON values.
  if(NOT TARGET vaultry_test_pch)
    add_library(vaultry_test_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/test_pch.cpp)
    target_link_libraries(vaultry_test_pch PRIVATE platform GTest::gtest Threads::Threads)
    vaultry_test_flags(vaultry_test_pch)
    target_precompile_headers(vaultry_test_pch PRIVATE
      <gtest/gtest.h> <nlohmann/json.hpp> <algorithm> <deque> <filesystem> <fstream> <functional>
      <map> <memory> <optional> <set> <sstream> <string> <thread> <unordered_map> <variant> <vector>
      platform/scene/Scene.h platform/scene/GameObject.h platform/di/Container.h platform/log/Log.h
      platform/serial/SceneLoader.h platform/serial/Registry.h platform/prefs/Prefs.h
      platform/assets/Assets.h
      tests/platform/helpers/JsonPrint.h)
  endif()
  target_precompile_headers(${name} REUSE_FROM vaultry_test_pch)
  # Test sources compile in batches too (the fixtures are instantiated once per batch).
  vaultry_unity(${name} 16 "${srcs}" VAULTRY_TEST_SOLO_SOURCES)
  # Test folders live in the build tree, so suites of several build trees can run at once.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-tmp)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
    "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;TEST_TMPDIR=${CMAKE_BINARY_DIR}/test-tmp/")
endfunction()

