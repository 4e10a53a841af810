# SPDX-License-Identifier: MIT
# A DOS object is compiled again when a header it includes, directly or
# through another header, changes; and only then. A tiny project builds one
# source through qot_dos_objects (cmake/QotDos.cmake) with Ninja and with
# Make, whichever are installed.
#
# cmake -DQOT_SOURCE_DIR=... -DQOT_DOS_CLANGXX=... -DWORK_DIR=... -P dos_objects_follow_headers.cmake

foreach(name QOT_SOURCE_DIR QOT_DOS_CLANGXX WORK_DIR)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "${name} is not set")
  endif()
endforeach()

set(project ${WORK_DIR}/project)
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${project}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(dos_objects_follow_headers LANGUAGES NONE)
include(${QOT_SOURCE_DIR}/cmake/QotDos.cmake)
qot_dos_objects(objects \${CMAKE_CURRENT_SOURCE_DIR} core)
add_custom_target(objects ALL DEPENDS \${objects})
")
file(WRITE ${project}/core/unit.cpp "#include \"core/unit.h\"\nint Twice(int v) { return Next(v) * 2; }\n")
file(WRITE ${project}/core/unit.h "#include \"core/deeper.h\"\nint Twice(int v);\n")
file(WRITE ${project}/core/deeper.h "inline int Next(int v) { return v + 1; }\n")
file(WRITE ${project}/core/other.h "inline int Unused() { return 0; }\n")

# build(DIR EXPECTED WHAT): builds DIR; the source must have been compiled
# if EXPECTED is TRUE, and must not have been otherwise.
function(build dir expected what)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what}: the build failed:\n${out}")
  endif()
  string(FIND "${out}" "DOS object: core/unit.cpp" at)
  if(expected AND at EQUAL -1)
    message(FATAL_ERROR "${what}: core/unit.cpp was not compiled again:\n${out}")
  elseif(NOT expected AND NOT at EQUAL -1)
    message(FATAL_ERROR "${what}: core/unit.cpp was compiled again:\n${out}")
  endif()
endfunction()

find_program(ninja NAMES ninja ninja-build)
find_program(make NAMES make gmake)
set(generators)
if(ninja)
  list(APPEND generators Ninja)
endif()
if(make)
  list(APPEND generators "Unix Makefiles")
endif()
if(NOT generators)
  message(FATAL_ERROR "neither ninja nor make is installed")
endif()

foreach(generator IN LISTS generators)
  string(MAKE_C_IDENTIFIER "${generator}" tag)
  set(dir ${WORK_DIR}/build_${tag})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${dir} -G ${generator}
                          -DQOT_DOS_CLANGXX=${QOT_DOS_CLANGXX}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${generator}: configuring failed:\n${out}")
  endif()
  build(${dir} TRUE "${generator}, first build")
  build(${dir} FALSE "${generator}, nothing changed")
  # Make compares times to the second on some file systems.
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
  file(TOUCH ${project}/core/other.h)
  build(${dir} FALSE "${generator}, a header it does not include changed")
  file(TOUCH ${project}/core/deeper.h)
  build(${dir} TRUE "${generator}, a header it includes through another changed")
  build(${dir} FALSE "${generator}, nothing changed since")
  message(STATUS "${generator}: compiled again after the header edit, and only then")
endforeach()
