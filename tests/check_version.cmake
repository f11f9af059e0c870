# Configures a copy of the top-level CMakeLists.txt beside a changelog whose
# newest entry is another version: configuring must stop, naming both.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/source/debian")
file(COPY "${SOURCE}/CMakeLists.txt" DESTINATION "${WORK}/source")
file(READ "${SOURCE}/debian/changelog" changelog)
string(REGEX REPLACE "^echo20 \\([^)]+\\)" "echo20 (9.8.7)" changelog "${changelog}")
file(WRITE "${WORK}/source/debian/changelog" "${changelog}")

execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK}/source" -B "${WORK}/build" ${SAME_TOOLCHAIN}
  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(status EQUAL 0)
  message(FATAL_ERROR "configuring went on with debian/changelog at 9.8.7:\n${log}")
endif()
string(REPLACE "\n" " " flat "${log}")
string(REGEX REPLACE " +" " " flat "${flat}")
if(NOT flat MATCHES "\"9\\.8\\.7\"" OR NOT flat MATCHES "\"${VERSION}\"")
  message(FATAL_ERROR "the message does not name both versions:\n${log}")
endif()
