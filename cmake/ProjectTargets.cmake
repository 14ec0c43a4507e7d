# Helpers shared by every folder: our own code builds with warnings as errors.

function(faunaria_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt, in name order,
# so a new subsystem only needs its own folder.
function(faunaria_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# A library from every .cpp of its folder.
function(faunaria_library target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  faunaria_warnings(${target})
endfunction()

# Sanitizer builds: system libraries' lifetime allocations are not reported as our leaks.
function(faunaria_link_leak_suppressions target)
  if(FAUNARIA_SANITIZE)
    target_link_libraries(${target} PRIVATE system_leak_suppressions)
  endif()
endfunction()

# The leak check's thread tracer can fault on the dynamic TLS that Mesa's driver threads leave
# behind; without tracking __tls_get_addr it reads only static TLS and stacks.
set(FAUNARIA_TEST_ASAN_OPTIONS "detect_leaks=1:intercept_tls_get_addr=0")

# A GoogleTest program from every .cpp of its folder, each test registered with CTest.
function(faunaria_test target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  faunaria_link_leak_suppressions(${target})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  faunaria_warnings(${target})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120
                       PROPERTIES ENVIRONMENT "ASAN_OPTIONS=${FAUNARIA_TEST_ASAN_OPTIONS}")
endfunction()

# A Google Benchmark program from every .cpp of its folder.
function(faunaria_bench target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} bench_support benchmark::benchmark)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  faunaria_warnings(${target})
  set_property(GLOBAL APPEND PROPERTY FAUNARIA_BENCHES ${target})
endfunction()
