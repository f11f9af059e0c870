# Installs the build's configuration CONFIG into WORK alone, whatever the
# install folders or the caller's DESTDIR say: under WORK/root as DESTDIR,
# with the prefix /prefix. What lands there must be the program, its manual
# and libf2c's notice (unless NOTICES is OFF), where the build's own
# BINDIR, MANDIR and DOCDIR put them, the manual must carry the build's
# VERSION, and the installed program, run through EMULATOR when there is
# one (unless RUN is OFF: a program that cannot run here), must write for the example twenty.txt in EXAMPLES what twenty.out
# holds.
cmake_policy(VERSION 3.25)
set(root "${WORK}/root")
set(prefix /prefix)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${root}")

set(ENV{DESTDIR} "${root}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --config "${CONFIG}" --prefix "${prefix}"
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install --config \"${CONFIG}\" failed (status ${status})")
endif()

# installed_path(VARIABLE DIR NAME): where NAME in the install folder DIR
# lands, as a path under the DESTDIR.
function(installed_path variable dir name)
  if(NOT IS_ABSOLUTE "${dir}")
    set(dir "${prefix}/${dir}")
  endif()
  cmake_path(SET path NORMALIZE "${dir}/${name}")
  string(REGEX REPLACE "^/+" "" path "${path}")
  set(${variable} "${path}" PARENT_SCOPE)
endfunction()
installed_path(program "${BINDIR}" echo20)
installed_path(manual "${MANDIR}" man1/echo20.1)
set(expected "${program}" "${manual}")
if(NOTICES)
  installed_path(notices "${DOCDIR}" NOTICES)
  list(APPEND expected "${notices}")
endif()
file(GLOB_RECURSE installed RELATIVE "${root}" "${root}/*")
list(SORT expected)
list(SORT installed)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "cmake --install installed \"${installed}\", not \"${expected}\"")
endif()

file(STRINGS "${root}/${manual}" title REGEX "^\\.TH ")
if(NOT title MATCHES " \"echo20 ${VERSION}\" ")
  message(FATAL_ERROR "the installed manual's title is not for version ${VERSION}: ${title}")
endif()

if(NOT RUN)
  return()
endif()
file(READ "${EXAMPLES}/twenty.out" expected_output)
execute_process(COMMAND ${EMULATOR} "${root}/${program}" INPUT_FILE "${EXAMPLES}/twenty.txt"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE error)
if(NOT status STREQUAL "0" OR NOT output STREQUAL expected_output OR NOT error STREQUAL "")
  message(FATAL_ERROR "the installed ${program}, given twenty.txt, ended with \"${status}\" and "
    "wrote \"${output}\" (standard error: \"${error}\"), not twenty.out's \"${expected_output}\"")
endif()
