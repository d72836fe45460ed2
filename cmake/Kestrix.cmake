# Shared settings for every target of the project.

add_library(kx_options INTERFACE)
target_compile_features(kx_options INTERFACE cxx_std_20)
target_include_directories(kx_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(kx_options INTERFACE -Wall -Wextra)
# GCC 12 at -O3 reports overlapping copies inside std::string's own concatenation that cannot
# happen, a known fault of that compiler mended in GCC 13.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(kx_options INTERFACE -Wno-restrict)
endif()
if(KX_WARNINGS_AS_ERRORS)
  target_compile_options(kx_options INTERFACE -Werror)
endif()

if(KX_SANITIZE)
  # Every fault stops the test that meets it, so a run that passes had no report.
  set(kx_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(kx_options INTERFACE ${kx_sanitizers})
  target_link_options(kx_options INTERFACE ${kx_sanitizers})
endif()
if(KX_SANITIZE OR KX_SANITIZE_THREAD)
  # Light optimisation and line tables only: instrumented code at -O2 with full debug information
  # takes several times as long to compile, and the reports still name the file and line.
  target_compile_options(kx_options INTERFACE -Og -g1)
endif()
if(KX_SANITIZE_THREAD)
  # A data race stops the test that meets it, so a run that passes had no report.
  set(kx_thread_sanitizer -fsanitize=thread -fno-omit-frame-pointer)
  target_compile_options(kx_options INTERFACE ${kx_thread_sanitizer})
  target_link_options(kx_options INTERFACE ${kx_thread_sanitizer})
endif()

# kx_test_binary(<library> [<files>...] [DEPENDS <targets>...]), when tests are on: the test
# binary <library>_tests, linked with the library, the shared fixtures (platform/testing) and
# GoogleTest, with the source tree's assets folder as KX_ASSETS_DIR. Its tests are found by
# discovery, the on-screen ones left out (kx_screen_tests runs those).
function(kx_test_binary library)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  if(NOT KX_BUILD_TESTS)
    return()
  endif()
  add_executable(${library}_tests ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${library}_tests PRIVATE ${library} ${ARG_DEPENDS} platform_testing GTest::gmock GTest::gtest_main)
  target_compile_definitions(${library}_tests PRIVATE KX_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  gtest_discover_tests(${library}_tests TEST_FILTER "-OnScreen*" DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# kx_module(<name> [DEPENDS <targets>...] [TEST_DEPENDS <targets>...])
# Declares the static library of one top-level folder and its test binary <name>_tests, which
# also links TEST_DEPENDS. Sub-folders add their files with target_sources(<name> ...) and
# kx_tests(<name> ...).
function(kx_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;TEST_DEPENDS" ${ARGN})
  add_library(${name} STATIC)
  target_link_libraries(${name} PUBLIC kx_options ${ARG_DEPENDS})
  kx_test_binary(${name} DEPENDS ${ARG_TEST_DEPENDS})
endfunction()

# kx_screen_tests(<test binary>): the tests of suites named "OnScreen..." open a window, so test
# discovery leaves them out and this runs them as one test on a virtual display (scripts/xvfb-test),
# one such run at a time; it counts as skipped where xvfb-run is not installed.
function(kx_screen_tests target)
  if(KX_BUILD_TESTS)
    add_test(NAME ${target}.OnScreen
      COMMAND ${PROJECT_SOURCE_DIR}/scripts/xvfb-test $<TARGET_FILE:${target}> --gtest_filter=OnScreen*)
    set_tests_properties(${target}.OnScreen PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RESOURCE_LOCK xvfb)
    if(KX_SANITIZE)
      # The desktop's own libraries that SDL loads (D-Bus, the X and GL drivers) keep memory to
      # the end on purpose; the headless tests check the game's own code for leaks.
      set_tests_properties(${target}.OnScreen PROPERTIES ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
    endif()
  endif()
endfunction()

# kx_tests(<module> <files>...): adds test sources to a module's test binary.
function(kx_tests module)
  if(KX_BUILD_TESTS)
    target_sources(${module}_tests PRIVATE ${ARGN})
  endif()
endfunction()

# kx_benchmark(<name> <files>... [DEPENDS <targets>...])
function(kx_benchmark name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE kx_options ${ARG_DEPENDS} benchmark::benchmark_main)
endfunction()
