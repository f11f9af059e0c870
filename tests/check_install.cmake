# Installs the build into an empty prefix: the program and its manual must
# be there, and libf2c's notice unless the build leaves it out (NOTICES
# OFF), and the manual must carry the build's VERSION.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}/prefix"
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (status ${status})")
endif()
set(expected bin/echo20 share/man/man1/echo20.1)
if(NOTICES)
  list(APPEND expected share/doc/echo20/NOTICES)
endif()
file(GLOB_RECURSE installed RELATIVE "${WORK}/prefix" "${WORK}/prefix/*")
list(SORT expected)
list(SORT installed)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "cmake --install installed \"${installed}\", not \"${expected}\"")
endif()
file(STRINGS "${WORK}/prefix/share/man/man1/echo20.1" title REGEX "^\\.TH ")
if(NOT title MATCHES " \"echo20 ${VERSION}\" ")
  message(FATAL_ERROR "the installed manual's title is not for version ${VERSION}: ${title}")
endif()
