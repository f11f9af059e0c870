# Reads a program's ELF headers: position independent, full RELRO, a
# non-executable stack, and for a static program no interpreter and no
# shared library; where asked for, fortified libc calls among its symbols
# (read from SYMBOLS, its detached debugging symbols, when it is stripped).
# Given its OBJECT file and CF_MARKING, how readelf shows this processor's
# control-flow marking, it also checks that the code was compiled with
# control-flow protection. The linked program does not carry that marking:
# the linker drops it when any input lacks it, and Debian 12's C start-up
# files, libc.a and libf2c.a do.
include("${CMAKE_CURRENT_LIST_DIR}/readelf.cmake")

function(expect text regex what)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "${what}:\n${text}")
  endif()
endfunction()

function(expect_not text regex what)
  if(text MATCHES "${regex}")
    message(FATAL_ERROR "${what}:\n${text}")
  endif()
endfunction()

readelf(header -h "${PROGRAM}")
expect("${header}" "Type: +DYN " "not position independent")

readelf(segments -l "${PROGRAM}")
expect("${segments}" "\n +GNU_RELRO " "no RELRO segment")
expect("${segments}" "\n +GNU_STACK [^\n]* RW  " "the stack is not marked non-executable")

readelf(dynamic -d "${PROGRAM}")
expect("${dynamic}" "\\(FLAGS\\) +[^\n]*BIND_NOW" "lazy binding: no BIND_NOW")
expect("${dynamic}" "\\(FLAGS_1\\) +Flags:[^\n]* PIE" "no PIE flag")

if(STATIC)
  expect_not("${segments}" "\n +INTERP " "the static program asks for an interpreter")
  expect_not("${dynamic}" "\\(NEEDED\\)" "the static program needs a shared library")
else()
  expect("${segments}" "\n +INTERP " "the dynamic program has no interpreter")
endif()

if(NOT DEFINED SYMBOLS)
  set(SYMBOLS "${PROGRAM}")
endif()

# The object file is compiled with control-flow protection; the program
# does not carry its marking (see above), and the README says so.
if(NOT CF_MARKING STREQUAL "" AND DEFINED OBJECT)
  readelf(notes -n "${OBJECT}")
  expect("${notes}" "${CF_MARKING}" "compiled without control-flow protection")
  readelf(notes -n "${PROGRAM}")
  expect_not("${notes}" "${CF_MARKING}"
    "the program now carries the control-flow marking: say so in the README")
endif()
if(FORTIFIED)
  readelf(symbols -s "${SYMBOLS}")
  expect("${symbols}" "__fprintf_chk" "compiled without _FORTIFY_SOURCE: fprintf is not checked")
endif()
