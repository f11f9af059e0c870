# The changelog's newest entry against the project's version. Configuring a
# copy of the build beside a changelog for another release must stop,
# naming both versions; and the check itself (cmake/check_changelog.cmake),
# given changelogs for other releases, must stop, and given this release as
# the archive numbers its rebuilds and uploads, must not.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/source/debian")
file(COPY "${SOURCE}/CMakeLists.txt" "${SOURCE}/cmake" DESTINATION "${WORK}/source")
file(READ "${SOURCE}/debian/changelog" changelog)

# with_newest(VERSION): the copy's changelog with VERSION as its newest entry.
function(with_newest version)
  string(REGEX REPLACE "^echo20 \\([^)]+\\)" "echo20 (${version})" changed "${changelog}")
  file(WRITE "${WORK}/source/debian/changelog" "${changed}")
endfunction()

# The one message names both versions, whichever way it is reached.
function(expect_stop version status log)
  if(status EQUAL 0)
    message(FATAL_ERROR "the check went on with debian/changelog at ${version}:\n${log}")
  endif()
  string(REPLACE "\n" " " flat "${log}")
  string(REGEX REPLACE " +" " " flat "${flat}")
  string(REPLACE "." "\\." pattern "${version}")
  if(NOT flat MATCHES "\"${pattern}\"" OR NOT flat MATCHES "\"${VERSION}\"")
    message(FATAL_ERROR "the message does not name both ${version} and ${VERSION}:\n${log}")
  endif()
endfunction()

with_newest(9.8.7-1)
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK}/source" -B "${WORK}/build" ${SAME_TOOLCHAIN}
  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
expect_stop(9.8.7-1 "${status}" "${log}")

# check(VERSION): the check alone, on a changelog whose newest entry is VERSION.
function(check version)
  with_newest("${version}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DPROJECT_NAME=echo20 -DPROJECT_VERSION=${VERSION}
    -DCHANGELOG=${WORK}/source/debian/changelog -P ${WORK}/source/cmake/check_changelog.cmake
    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
  set(status "${status}" PARENT_SCOPE)
  set(log "${log}" PARENT_SCOPE)
endfunction()

foreach(other IN ITEMS 9.8.7-1 ${VERSION}.1-1 1:9.8.7-1)
  check("${other}")
  expect_stop("${other}" "${status}" "${log}")
endforeach()

# A rebuild (binNMU), a non-maintainer upload, a backport, a stable update,
# a new Debian revision, and an epoch.
foreach(same IN ITEMS ${VERSION}-1+b1 ${VERSION}-1.1 ${VERSION}-1~bpo12+1 ${VERSION}-1+deb13u1
    ${VERSION}-2 1:${VERSION}-1)
  check("${same}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the check stops with debian/changelog at ${same}:\n${log}")
  endif()
endforeach()
