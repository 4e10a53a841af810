# qot_core_library(NAME DIR DEPS...): a static library of every .cpp in DIR.
# The core reaches the PC only through the platform headers; which backend
# answers is decided when a program or test links.
function(qot_core_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
  else()
    add_library(${name} INTERFACE)
  endif()
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE qot_platform_api ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC qot_platform_api ${ARGN})
    # The core computes in 8- and 16-bit PC quantities: every narrowing and
    # every change of sign is written out.
    target_compile_options(${name} PRIVATE -Wconversion -Wsign-conversion)
  endif()
endfunction()

# qot_test_program(NAME DIRS dir... LIBS lib...): one GoogleTest program of
# every .cpp in the given directories under tests/, for the backend its LIBS
# link. Each test is its own CTest case, so each runs in a fresh process; the
# case NAME_shuffled runs the whole program in a random order (the seed is
# printed), so a test that needs another to run first cannot pass unseen.
function(qot_test_program name)
  cmake_parse_arguments(arg "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir ${arg_DIRS})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} EXTRA_ARGS --gtest_shuffle DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
  add_test(NAME ${name}_shuffled COMMAND ${name} --gtest_shuffle --gtest_brief=1)
  set_tests_properties(${name}_shuffled PROPERTIES LABELS unit)
endfunction()

# qot_link_runtime_in(TARGET [SHARED_C_LIBRARY]): a program started often (a
# quote at every login) links what it would load at start into itself: the
# whole C and C++ runtime and terminfo where static copies are at hand (and
# QOT_STATIC_RUNTIME is on), else the C++ runtime alone. SHARED_C_LIBRARY
# always takes the second way, for a program that LD_PRELOAD must reach. A
# sanitizer build needs the shared runtime and links as usual.
include(CheckCXXSourceCompiles)
function(qot_link_runtime_in target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "SHARED_C_LIBRARY" "" "")
  if(QOT_SANITIZE)
    return()
  endif()
  if(NOT DEFINED QOT_STATIC_LINK_WORKS)
    set(CMAKE_REQUIRED_LINK_OPTIONS -static)
    check_cxx_source_compiles("int main() { return 0; }" QOT_STATIC_LINK_WORKS)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
  endif()
  if(QOT_STATIC_RUNTIME AND QOT_STATIC_LINK_WORKS AND QOT_TINFO_STATIC AND NOT arg_SHARED_C_LIBRARY)
    target_link_options(${target} PRIVATE -static)
  else()
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
