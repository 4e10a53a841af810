# SPDX-License-Identifier: MIT
# The libFuzzer build (see tests/fuzz/CMakeLists.txt for how a target is
# added). The main build starts it as an external project compiled with
# clang, since libFuzzer and its instrumentation come with clang alone.

option(QOT_FUZZ "Build the libFuzzer targets with clang when it is there, so that the tests replay their corpora" ON)
option(QOT_FUZZ_BUILD "Build only the libFuzzer targets (the clang build the main build starts)" OFF)

# In the clang build: every object instrumented for coverage, addresses and
# undefined behaviour, each finding fatal; then the libraries and the targets.
macro(qot_fuzz_build)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -O1 -g)
  add_link_options(-fsanitize=address,undefined)
  add_subdirectory(src)
  # The simulated PC is the harness, not the code under test: without
  # coverage its byte-by-byte video memory neither slows the runs down nor
  # counts as coverage. Addresses and undefined behaviour are still checked.
  target_compile_options(qot_platform_sim PRIVATE -fno-sanitize=fuzzer-no-link)
  add_subdirectory(tools/qotmake)
  add_subdirectory(tests/fuzz)
endmacro()

# In the main build: finds clang++ and proves that it links a fuzzer, then
# adds the external project qot_fuzz_build (BUILD/fuzz). Sets QOT_FUZZ_READY
# and QOT_FUZZ_BINARY_DIR, where the fuzzers land.
function(qot_fuzz_setup)
  set(QOT_FUZZ_READY OFF PARENT_SCOPE)
  if(NOT QOT_FUZZ)
    message(STATUS "Fuzz targets skipped: QOT_FUZZ is off")
    return()
  endif()
  find_program(QOT_FUZZ_CLANGXX NAMES clang++ clang++-16 clang++-15 clang++-14)
  if(NOT QOT_FUZZ_CLANGXX)
    message(STATUS "Fuzz targets skipped: no clang++ found (scripts/install-deps.sh installs clang)")
    return()
  endif()
  if(NOT QOT_FUZZ_PROBED STREQUAL QOT_FUZZ_CLANGXX)
    set(probe ${CMAKE_BINARY_DIR}/CMakeFiles/fuzz_probe)
    file(WRITE ${probe}.cpp
         "#include <cstddef>\n#include <cstdint>\n"
         "extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
    execute_process(
      COMMAND ${QOT_FUZZ_CLANGXX} -fsanitize=fuzzer,address,undefined ${probe}.cpp -o ${probe}
      RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE error)
    if(failed)
      string(REGEX REPLACE "\n.*" "" error "${error}")
      if(error)
        set(error "${error}; ")
      endif()
      message(STATUS "Fuzz targets skipped: ${QOT_FUZZ_CLANGXX} cannot link a libFuzzer target "
                     "(${error}scripts/install-deps.sh installs libclang-rt-dev)")
      return()
    endif()
    set(QOT_FUZZ_PROBED ${QOT_FUZZ_CLANGXX} CACHE INTERNAL "clang++ that linked a fuzzer")
  endif()

  include(ExternalProject)
  set(dir ${CMAKE_BINARY_DIR}/fuzz)
  ExternalProject_Add(
    qot_fuzz_build
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${dir}
    CMAKE_ARGS -DQOT_FUZZ_BUILD=ON -DCMAKE_CXX_COMPILER=${QOT_FUZZ_CLANGXX} -DCMAKE_BUILD_TYPE=Debug
               -DQOT_DOS_CHECK=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${dir} --target qot_fuzzers
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
  set(QOT_FUZZ_READY ON PARENT_SCOPE)
  set(QOT_FUZZ_BINARY_DIR ${dir} PARENT_SCOPE)
  message(STATUS "Fuzz targets: built with ${QOT_FUZZ_CLANGXX} in ${dir}")
endfunction()
