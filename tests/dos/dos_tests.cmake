# The DOS backend's tests, included at the end of the top level (see
# src/platform/dos/CMakeLists.txt), so paths are spelt out.

# The window heap's bookkeeping, a header of the backend, on the host.
find_package(GTest)
if(GTest_FOUND)
  include(GoogleTest)
  add_executable(dos_heap_tests ${CMAKE_CURRENT_LIST_DIR}/heap_blocks_test.cpp)
  target_include_directories(dos_heap_tests PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(dos_heap_tests PRIVATE GTest::gtest GTest::gtest_main)
  set_target_properties(dos_heap_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(dos_heap_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endif()

find_program(QOT_DOSBOX dosbox)
find_package(Python3 COMPONENTS Interpreter)
if(NOT QOT_DOSBOX OR NOT Python3_Interpreter_FOUND OR NOT TARGET qotview_com)
  message(STATUS "dosbox, python3 or the DOS image target missing: dos_qotview_runs is not registered")
  return()
endif()

# qotview.com in DOSBox: how runs end, the box on three display adapters and
# the break key. Registered only when DOSBox is installed; the script builds
# the DOS image itself (a failed build fails the test) and skips only when
# DOSBox does not start.

# KEYFEED.COM, the test's keyboard and screen grabber inside DOSBox.
set(dos_test_dir ${CMAKE_BINARY_DIR}/tests/dos)
file(MAKE_DIRECTORY ${dos_test_dir})
set(keyfeed ${dos_test_dir}/KEYFEED.COM)
add_custom_command(
  OUTPUT ${keyfeed}
  COMMAND ${QOT_DOS_CLANGXX} -m16 -c ${CMAKE_CURRENT_LIST_DIR}/keyfeed.S -o keyfeed.o
  COMMAND ${QOT_DOS_LD} -m elf_i386 -Ttext=0x100 -e _start -nostdlib --build-id=none -o keyfeed.elf keyfeed.o
  COMMAND ${QOT_DOS_OBJCOPY} -O binary -j .text keyfeed.elf ${keyfeed}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/keyfeed.S
  WORKING_DIRECTORY ${dos_test_dir}
  COMMENT "KEYFEED.COM for the DOSBox test"
  VERBATIM)
add_custom_target(dos_keyfeed DEPENDS ${keyfeed})

add_test(NAME dos_qotview_runs
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/dos_runs.py ${CMAKE_BINARY_DIR} ${QOT_DOSBOX})
# The script holds its DOSBox sessions to 60 s; the time limit here also
# covers building the image on a busy machine.
set_tests_properties(dos_qotview_runs PROPERTIES LABELS dos TIMEOUT 240 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
