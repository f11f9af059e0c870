# readelf(OUT ARG...): readelf -W ARG... into OUT, failing the test when it
# fails. readelf translates its headings, and the tests' patterns are in
# English, so it runs in the C locale.
function(readelf out)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C "${READELF}" -W ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE text)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "readelf ${ARGN} failed (status ${status})")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
