# Renders the manual with man's warnings on: any warning fails the test.
# The locale is pinned to one that every system has: man warns that it
# cannot set the builder's locale when that one is not installed.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=LANGUAGE LC_ALL=C.UTF-8 "${MAN}" --warnings -l "${MANUAL}"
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
