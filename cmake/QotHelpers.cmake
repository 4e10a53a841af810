# SPDX-License-Identifier: MIT
# qot_core_library(NAME DEPS...): the core's code in this directory, every
# .cpp of it, compiled twice. NAME, needing no C++ runtime as on DOS, is for
# qotview and qotmake on the host, whose PC ends a run by leaving the
# program. NAME_sim, with exceptions, is for the programs on the simulated
# PC, which ends a run by throwing sim::ProgramExit through the core's frames
# to the test that catches it: only code compiled with exceptions runs its
# destructors on the way, and on ARM only such code can be unwound at all
# (there -fno-exceptions leaves out the unwind tables, and lets a function
# that does not return skip saving its caller's registers). DEPS are the core
# libraries it needs; NAME_sim links their _sim twins. The core reaches the
# PC only through the platform headers; which backend answers is decided
# when a program or test links.
function(qot_core_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(sim_deps ${ARGN})
  list(TRANSFORM sim_deps APPEND _sim)
  qot_core_variant(${name} "${sources}" ${ARGN})
  qot_core_variant(${name}_sim "${sources}" ${sim_deps})
  if(sources)
    qot_without_cxx_runtime(${name})
    target_compile_options(${name}_sim PRIVATE -fexceptions)
  endif()
endfunction()

# qot_core_variant(NAME SOURCES DEPS...): one compile of a core directory's
# SOURCES (a list) for qot_core_library, linking DEPS.
function(qot_core_variant name sources)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC qot_platform_api ${ARGN})
    # The core computes in 8- and 16-bit PC quantities: every narrowing and
    # every change of sign is written out.
    target_compile_options(${name} PRIVATE -Wconversion -Wsign-conversion)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE qot_platform_api ${ARGN})
  endif()
endfunction()

# qot_test_program(NAME DIRS dir... LIBS lib...): one GoogleTest program of
# every .cpp in the given directories under tests/, for the backend its LIBS
# link. Each test is its own CTest case, so each runs in a fresh process; the
# case NAME_shuffled runs the whole program in a random order (the seed is
# printed), so a test that needs another to run first cannot pass unseen.
# Labelled standalone: they need nothing but the build (the package runs them).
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
  gtest_discover_tests(${name} EXTRA_ARGS --gtest_shuffle DISCOVERY_TIMEOUT 60 PROPERTIES LABELS standalone)
  add_test(NAME ${name}_shuffled COMMAND ${name} --gtest_shuffle --gtest_brief=1)
  set_tests_properties(${name}_shuffled PROPERTIES LABELS standalone)
endfunction()

# qot_link_static(TARGET LIBRARY...): with QOT_STATIC on, TARGET is linked
# as one static program; each LIBRARY is a static library it needs, and a
# missing one (NOTFOUND) stops the configuration with its name. Without
# QOT_STATIC it does nothing: the programs load the system's shared libraries,
# so a security fix to one of them reaches them without a rebuild.
function(qot_link_static target)
  if(NOT QOT_STATIC)
    return()
  endif()
  foreach(library ${ARGN})
    if(NOT library)
      message(FATAL_ERROR "QOT_STATIC: ${target} needs ${library}; install the static library or configure without QOT_STATIC")
    endif()
  endforeach()
  target_link_options(${target} PRIVATE -static)
endfunction()

# qot_without_cxx_runtime(TARGET...): the code of each TARGET needs no C++
# runtime library: no exceptions, no run-time type information, no locks
# around local statics (qotview runs one thread). What the standard library's
# inline code still asks of the runtime, qot_cxx_runtime gives qotview.
function(qot_without_cxx_runtime)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE -fno-exceptions -fno-rtti -fno-threadsafe-statics)
  endforeach()
endfunction()

# qot_viewer_program(NAME DATA_DIRECTORY [SHARED]): the host viewer,
# src/main.cpp, with the data directory object DATA_DIRECTORY (see
# qot_data_directory); SHARED: with the shared libraries even for QOT_STATIC.
# It loads the C library and terminfo, and no C++ runtime: --as-needed drops
# what nothing uses, and libgcc's arithmetic helpers are linked in.
function(qot_viewer_program name data_directory)
  cmake_parse_arguments(arg "SHARED" "" "" ${ARGN})
  add_executable(${name} ${PROJECT_SOURCE_DIR}/src/main.cpp)
  target_link_libraries(${name} PRIVATE qot_print qot_viewer qot_windows qot_screen qot_input qot_platform_host
                                        qot_cxx_runtime ${data_directory})
  qot_without_cxx_runtime(${name})
  target_link_options(${name} PRIVATE -Wl,--as-needed -static-libgcc)
  if(NOT arg_SHARED)
    qot_link_static(${name} ${QOT_TINFO_STATIC})
  endif()
endfunction()
