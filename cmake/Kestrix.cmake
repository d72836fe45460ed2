# Shared settings for every target of the project.

add_library(kx_options INTERFACE)
target_compile_features(kx_options INTERFACE cxx_std_20)
target_include_directories(kx_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(kx_options INTERFACE -Wall -Wextra)
if(KX_WARNINGS_AS_ERRORS)
  target_compile_options(kx_options INTERFACE -Werror)
endif()

if(KX_SANITIZE_THREAD)
  # A data race stops the test that meets it, so a run that passes had no report.
  set(kx_thread_sanitizer -fsanitize=thread -fno-omit-frame-pointer)
  target_compile_options(kx_options INTERFACE ${kx_thread_sanitizer})
  target_link_options(kx_options INTERFACE ${kx_thread_sanitizer})
endif()

# kx_module(<name> [DEPENDS <targets>...])
# Declares the static library of one top-level folder and, when tests are on,
# its test binary <name>_tests. Sub-folders add their files with
# target_sources(<name> ...) and target_sources(<name>_tests ...).
function(kx_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;TEST_DEPENDS" ${ARGN})
  add_library(${name} STATIC)
  target_link_libraries(${name} PUBLIC kx_options ${ARG_DEPENDS})
  if(KX_BUILD_TESTS)
    add_executable(${name}_tests)
    # Every test binary gets the shared fixtures (platform/testing).
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPENDS} platform_testing GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name}_tests TEST_FILTER "-OnScreen*" DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# kx_screen_tests(<test binary>): the tests of suites named "OnScreen..." open a window, so test
# discovery leaves them out and this runs them as one test on a virtual display (scripts/xvfb-test),
# one such run at a time; it counts as skipped where xvfb-run is not installed.
function(kx_screen_tests target)
  if(KX_BUILD_TESTS)
    add_test(NAME ${target}.OnScreen
      COMMAND ${PROJECT_SOURCE_DIR}/scripts/xvfb-test $<TARGET_FILE:${target}> --gtest_filter=OnScreen*)
    set_tests_properties(${target}.OnScreen PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RESOURCE_LOCK xvfb)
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
