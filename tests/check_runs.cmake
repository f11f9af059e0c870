# Runs the program under test once, on the shipped twenty-line example: the
# program named by ECHO20_PROGRAM, or else PROGRAM, through EMULATOR when
# there is one. When it cannot run at all, this says why in one line.
if(NOT "$ENV{ECHO20_PROGRAM}" STREQUAL "")
  set(PROGRAM "$ENV{ECHO20_PROGRAM}")
endif()
execute_process(COMMAND ${EMULATOR} "${PROGRAM}"
  INPUT_FILE "${EXAMPLES}/twenty.txt"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ "${EXAMPLES}/twenty.out" expected)
if(NOT status STREQUAL "0" OR NOT out STREQUAL expected)
  string(STRIP "${err}" err)
  message(FATAL_ERROR "cannot run ${EMULATOR} ${PROGRAM}: ${status} ${err}")
endif()
