# SPDX-License-Identifier: MIT
# A build directory configured without the DOS image (as
# scripts/run-example.sh configures build/): asking it for qotview_com
# fails with a line that says what the image needs, not with an unknown
# target.
#
# cmake -DQOT_SOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -P dos_image_missing.cmake

foreach(name QOT_SOURCE_DIR WORK_DIR GENERATOR)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "${name} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${QOT_SOURCE_DIR} -B ${WORK_DIR} -G ${GENERATOR} -DQOT_TESTS=OFF
                        -DQOT_DOS_CHECK=OFF -DQOT_FUZZ=OFF
                RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring without the DOS image failed:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR} --target qotview_com
                RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(built EQUAL 0)
  message(FATAL_ERROR "qotview_com succeeded without the DOS image:\n${out}")
endif()
set(expected "qotview.com is not built in this build directory: it needs -DQOT_DOS_CHECK=ON, clang\\+\\+, ld.bfd and objcopy \\(scripts/build-dos.sh")
if(NOT out MATCHES "${expected}")
  message(FATAL_ERROR "qotview_com without the DOS image does not say why:\n${out}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
