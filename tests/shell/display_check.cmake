# SPDX-FileCopyrightText: 2026 Genolys contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program without a reachable display and checks what it says: one line on the error
# output matching EXPECTED, nothing else, and the status 1.
#   cmake -DPROGRAM=... [-DDISPLAY_NAME=...] -DEXPECTED=regex -P display_check.cmake
# Without DISPLAY_NAME the program starts with no DISPLAY at all.
if(DEFINED DISPLAY_NAME)
  set(display DISPLAY=${DISPLAY_NAME})
else()
  set(display --unset=DISPLAY)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM ${display} ${PROGRAM}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "status ${status} instead of 1; it said: ${err}")
endif()
string(REGEX MATCHALL "\n" ends "${err}")
list(LENGTH ends lines)
if(NOT lines EQUAL 1 OR NOT err MATCHES "\n$")
  message(FATAL_ERROR "${lines} lines instead of one: ${err}")
endif()
if(NOT err MATCHES "${EXPECTED}")
  message(FATAL_ERROR "not the expected line (${EXPECTED}): ${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "unexpected standard output: ${out}")
endif()
message(STATUS "${err}")
