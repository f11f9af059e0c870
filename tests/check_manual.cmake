# Renders the manual with man's warnings on: any warning fails the test.
execute_process(
  COMMAND "${MAN}" --warnings -l "${MANUAL}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE rendered
  ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "man --warnings -l ${MANUAL} (status ${status}):\n${warnings}")
endif()
foreach(section NAME SYNOPSIS DESCRIPTION "EXIT STATUS" DIAGNOSTICS EXAMPLES "SEE ALSO")
  if(NOT rendered MATCHES "\n${section}\n")
    message(FATAL_ERROR "the manual has no section ${section}")
  endif()
endforeach()
