# SPDX-License-Identifier: MIT
# The freestanding compile for 16-bit real-mode DOS: every object of
# qotview.com, the core's and the DOS backend's, built by clang++ with one
# list of flags. The core's objects are the check that it stays freestanding
# (no exceptions, RTTI, iostreams, std::string or hidden heap); they are
# built on every build.
#
# Each object records the headers it read in a depfile that both Ninja and
# Make read (CMake policy CMP0116, NEW from 3.20), so editing a header
# compiles again what includes it.

find_program(QOT_DOS_CLANGXX NAMES clang++ clang++-14)

set(QOT_DOS_FLAGS
    -std=c++20 -m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti -fno-pic
    -fno-asynchronous-unwind-tables -fno-threadsafe-statics -ffunction-sections -fdata-sections -Os
    -Wall -Wextra -Wconversion -Wsign-conversion -Werror)

# qot_dos_objects(VAR ROOT DIR...): compiles every .cpp and .S in ROOT/DIR
# for each DIR (or ROOT/DIR itself when it names a file), with ROOT as the include root, into objects under the current
# binary directory; VAR gets the object paths. Needs QOT_DOS_CLANGXX.
function(qot_dos_objects var root)
  set(objects)
  foreach(dir ${ARGN})
    if(IS_DIRECTORY ${root}/${dir})
      file(GLOB sources CONFIGURE_DEPENDS ${root}/${dir}/*.cpp ${root}/${dir}/*.S)
    else()
      set(sources ${root}/${dir})
    endif()
    foreach(source ${sources})
      file(RELATIVE_PATH rel ${root} ${source})
      string(REGEX REPLACE "[/.]" "_" stem ${rel})
      set(object ${CMAKE_CURRENT_BINARY_DIR}/dos_objects/${stem}.o)
      add_custom_command(
        OUTPUT ${object}
        COMMAND ${QOT_DOS_CLANGXX} ${QOT_DOS_FLAGS} -I${root} -MD -MF ${object}.d -c ${source} -o ${object}
        DEPENDS ${source}
        DEPFILE ${object}.d
        COMMENT "DOS object: ${rel}"
        VERBATIM)
      list(APPEND objects ${object})
    endforeach()
  endforeach()
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/dos_objects)
  set(${var} ${objects} PARENT_SCOPE)
endfunction()
