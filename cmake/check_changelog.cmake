# Stops unless the newest entry of a Debian changelog is for upstream
# release VERSION, naming both versions. The Debian version may add to the
# release what the archive and maintainers add: an epoch (2:), any Debian
# revision (-1, -1.1, -1+b1, -1~bpo12+1, -1+deb13u1), and after the
# upstream version a repack, a pre-release or a snapshot (+ds, +dfsg1,
# +repack2, ~rc1, +git20261221), each a + or a ~ and a word.
#   cmake -DCHANGELOG=FILE -DVERSION=V -P check_changelog.cmake
cmake_policy(VERSION 3.25)
file(STRINGS "${CHANGELOG}" newest_entry LIMIT_COUNT 1)
string(REGEX MATCH "^[a-z0-9.+-]+ \\(([^)]+)\\)" ignored "${newest_entry}")
set(debian_version "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^[0-9]+:" "" upstream_version "${debian_version}")
string(REGEX REPLACE "-[^-]*$" "" upstream_version "${upstream_version}")
string(REPLACE "." "\\." version_pattern "${VERSION}")
if(NOT upstream_version MATCHES "^${version_pattern}([~+][a-z][a-z0-9.~+]*)?$")
  message(FATAL_ERROR
    "${CHANGELOG}'s newest entry is for version \"${debian_version}\", but this is the "
    "release \"${VERSION}\", NEWS's newest entry: make the two agree")
endif()
message(STATUS "${CHANGELOG}: \"${debian_version}\" is for the release \"${VERSION}\"")
