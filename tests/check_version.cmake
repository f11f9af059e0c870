# Configures a copy of the tree's build beside changelogs whose newest entry
# is for another version: for another release, configuring must stop,
# naming both versions; for this release as the archive numbers its
# rebuilds and uploads, it must go on.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/source/debian")
file(COPY "${SOURCE}/CMakeLists.txt" "${SOURCE}/src" "${SOURCE}/man" DESTINATION "${WORK}/source")
file(READ "${SOURCE}/debian/changelog" changelog)

# configure(VERSION): the build configured with VERSION as the newest entry.
function(configure version)
  string(REGEX REPLACE "^echo20 \\([^)]+\\)" "echo20 (${version})" changed "${changelog}")
  file(WRITE "${WORK}/source/debian/changelog" "${changed}")
  file(REMOVE_RECURSE "${WORK}/build")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK}/source" -B "${WORK}/build" ${SAME_TOOLCHAIN}
    -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
  set(status "${status}" PARENT_SCOPE)
  set(log "${log}" PARENT_SCOPE)
endfunction()

foreach(other IN ITEMS 9.8.7-1 ${VERSION}.1-1 1:9.8.7-1)
  configure("${other}")
  if(status EQUAL 0)
    message(FATAL_ERROR "configuring went on with debian/changelog at ${other}:\n${log}")
  endif()
  string(REPLACE "\n" " " flat "${log}")
  string(REGEX REPLACE " +" " " flat "${flat}")
  string(REPLACE "." "\\." other_pattern "${other}")
  if(NOT flat MATCHES "\"${other_pattern}\"" OR NOT flat MATCHES "\"${VERSION}\"")
    message(FATAL_ERROR "the message does not name both ${other} and ${VERSION}:\n${log}")
  endif()
endforeach()

# A rebuild (binNMU), a non-maintainer upload, a backport, a stable update,
# a new Debian revision, and an epoch.
foreach(same IN ITEMS ${VERSION}-1+b1 ${VERSION}-1.1 ${VERSION}-1~bpo12+1 ${VERSION}-1+deb13u1
    ${VERSION}-2 1:${VERSION}-1)
  configure("${same}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring stops with debian/changelog at ${same}:\n${log}")
  endif()
endforeach()
