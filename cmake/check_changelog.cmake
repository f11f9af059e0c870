# debian/changelog records the releases, where the tree has debian/ (the
# upstream release does not): its newest entry must be for this version.
# Its Debian revision and epoch are not compared: the archive adds entries
# of its own (a rebuild's +b1, a non-maintainer upload's -1.1, a backport's
# ~bpo12+1, a stable update's +deb13u1) to the same release.
# Included by CMakeLists.txt; also run alone, as the test does:
#   cmake -DPROJECT_NAME=echo20 -DPROJECT_VERSION=V -DCHANGELOG=FILE -P check_changelog.cmake
if(NOT DEFINED CHANGELOG)
  set(CHANGELOG ${PROJECT_SOURCE_DIR}/debian/changelog)
endif()
if(EXISTS ${CHANGELOG})
  file(STRINGS ${CHANGELOG} newest_entry LIMIT_COUNT 1)
  string(REGEX MATCH "^${PROJECT_NAME} \\(([^)]+)\\)" ignored "${newest_entry}")
  set(debian_version "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "^[0-9]+:" "" upstream_version "${debian_version}")
  string(REGEX REPLACE "-[^-]*$" "" upstream_version "${upstream_version}")
  if(NOT upstream_version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR
      "debian/changelog's newest entry is for version \"${debian_version}\", but the project's "
      "version in CMakeLists.txt is \"${PROJECT_VERSION}\": make the two agree")
  endif()
endif()
