# The packaging's check of its changelog (cmake/check_changelog.cmake),
# given changelogs for other releases, must stop, naming both versions;
# given this release as maintainers and the archive number it, must not.
# It reads changelogs of its own: the upstream tree has no debian/.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# check(VERSION [DISTRIBUTION]): the check on a changelog whose newest
# entry is VERSION, for DISTRIBUTION (by default unstable).
function(check version)
  set(distribution unstable ${ARGN})
  list(GET distribution -1 distribution)
  file(WRITE "${WORK}/changelog"
    "echo20 (${version}) ${distribution}; urgency=medium\n\n  * An entry.\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DVERSION=${VERSION} -DCHANGELOG=${WORK}/changelog
    -P ${CHECK}
    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
  set(status "${status}" PARENT_SCOPE)
  set(log "${log}" PARENT_SCOPE)
  # CMake wraps a message's lines where the paths in it make them long.
  string(REPLACE "\n" " " flat "${log}")
  string(REGEX REPLACE " +" " " flat "${flat}")
  set(flat "${flat}" PARENT_SCOPE)
endfunction()

# Another release, before or after this one, or this one's number with more
# to it: the message names both versions.
foreach(other IN ITEMS 9.8.7-1 0.9.0-1 ${VERSION}.1-1 1:9.8.7-1 ${VERSION}1-1 ${VERSION}+1-1
    1${VERSION}-1)
  check("${other}")
  if(status EQUAL 0)
    message(FATAL_ERROR "the check went on with a changelog at ${other}:\n${log}")
  endif()
  string(REPLACE "." "\\." pattern "${other}")
  string(REPLACE "+" "\\+" pattern "${pattern}")
  string(REPLACE "." "\\." this "${VERSION}")
  if(NOT flat MATCHES "\"${pattern}\"" OR NOT flat MATCHES "\"${this}\"")
    message(FATAL_ERROR "the message does not name both ${other} and ${VERSION}:\n${log}")
  endif()
endforeach()

# A new Debian revision, a rebuild (binNMU), a non-maintainer upload, a
# backport, a stable update, an epoch, a repack, a pre-release and a
# snapshot.
foreach(same IN ITEMS ${VERSION}-1 ${VERSION}-2 ${VERSION}-1+b1 ${VERSION}-1.1 ${VERSION}-1~bpo12+1
    ${VERSION}-1+deb13u1 2:${VERSION}-1 ${VERSION}+ds-1 ${VERSION}+dfsg1-1 ${VERSION}+repack2-1
    ${VERSION}~rc1-1 ${VERSION}+git20261221-1)
  check("${same}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the check stops with a changelog at ${same}:\n${log}")
  endif()
endforeach()

# A version without a Debian revision stops it, and where Debian's list of
# its releases is installed, a distribution that is no suite of Debian's.
check("${VERSION}")
if(status EQUAL 0 OR NOT flat MATCHES "has no Debian revision")
  message(FATAL_ERROR "the check went on with a changelog at ${VERSION}, without a revision:\n${log}")
endif()
if(EXISTS /usr/share/distro-info/debian.csv)
  foreach(suite IN ITEMS UNRELEASED experimental bookworm-backports trixie-security
      trixie-proposed-updates)
    check("${VERSION}-1" ${suite})
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "the check stops with a changelog for ${suite}:\n${log}")
    endif()
  endforeach()
  foreach(strange IN ITEMS unstabel trixie-backport stable)
    check("${VERSION}-1" ${strange})
    if(status EQUAL 0 OR NOT flat MATCHES "no suite of Debian's")
      message(FATAL_ERROR "the check went on with a changelog for ${strange}:\n${log}")
    endif()
  endforeach()
else()
  message(STATUS "the distributions are not tried: /usr/share/distro-info/debian.csv is missing")
endif()
