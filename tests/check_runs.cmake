# Runs the program under test, PROGRAM, once, on the shipped twenty-line
# example, through EMULATOR when there is one. It must exit with 0; what it writes is for the suite to
# judge. When it cannot run at all (no such program, a program for another
# processor, which the shell then tries to read as a script, a missing
# emulator or runtime), this is the one failure to read, and it says why.
execute_process(COMMAND ${EMULATOR} "${PROGRAM}"
  INPUT_FILE "${EXAMPLES}/twenty.txt"
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status STREQUAL "0")
  if(EXISTS "${PROGRAM}" AND "${EMULATOR}" STREQUAL "")
    file(READ "${PROGRAM}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46" AND status STREQUAL "2")
      message(FATAL_ERROR "cannot run ${PROGRAM}: this machine does not run its kind of ELF "
        "program, and the shell read it as a script; cross-compiled, it needs "
        "CMAKE_CROSSCOMPILING_EMULATOR")
    endif()
  endif()
  string(STRIP "${err}" err)
  string(FIND "${err}" "\n" newline REVERSE)
  math(EXPR start "${newline} + 1")
  string(SUBSTRING "${err}" ${start} -1 last_line)
  message(FATAL_ERROR "cannot run ${EMULATOR} ${PROGRAM} (status ${status}): ${last_line}")
endif()
