# Installs the build into an empty prefix: the program and its manual must
# be there, and the manual must carry the build's VERSION.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}/prefix"
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (status ${status})")
endif()
foreach(installed bin/echo20 share/man/man1/echo20.1)
  if(NOT EXISTS "${WORK}/prefix/${installed}")
    message(FATAL_ERROR "cmake --install did not install ${installed}")
  endif()
endforeach()
file(STRINGS "${WORK}/prefix/share/man/man1/echo20.1" title REGEX "^\\.TH ")
if(NOT title MATCHES " \"echo20 ${VERSION}\" ")
  message(FATAL_ERROR "the installed manual's title is not for version ${VERSION}: ${title}")
endif()
