# Holds debian/ to the upstream tree it packages, where the source package
# is made (scripts/package, .ci/source): the changelog's newest entry is
# for this release, Build-Depends is debhelper-compat and the relations of
# scripts/build-depends, in their order, and the README's Platforms table,
# the list of architectures that users read, says "works" for an
# architecture on some release exactly when debian/control's Architecture
# field lists it.
#   cmake -DSOURCE=DIR -P check_packaging.cmake
cmake_policy(VERSION 3.25)
include("${SOURCE}/cmake/release.cmake")
set(VERSION "${ECHO20_RELEASE_VERSION}")
set(CHANGELOG "${SOURCE}/debian/changelog")
include("${CMAKE_CURRENT_LIST_DIR}/check_changelog.cmake")

file(STRINGS "${SOURCE}/debian/control" control)
set(field "")
set(in_field OFF)
foreach(line IN LISTS control)
  if(line MATCHES "^#")
    continue()
  elseif(line MATCHES "^Build-Depends:(.*)")
    set(in_field ON)
    string(APPEND field "${CMAKE_MATCH_1}")
  elseif(in_field AND line MATCHES "^[ \t]")
    string(APPEND field "${line}")
  else()
    set(in_field OFF)
  endif()
endforeach()
string(REPLACE "," ";" build_depends "${field}")
list(TRANSFORM build_depends STRIP)
list(FILTER build_depends EXCLUDE REGEX "^(debhelper-compat .*)?$")
file(STRINGS "${SOURCE}/scripts/build-depends" upstream REGEX "^[^#]")
list(TRANSFORM upstream STRIP)
if(NOT build_depends STREQUAL upstream)
  message(FATAL_ERROR "debian/control's Build-Depends, less debhelper-compat, are\n"
    "  ${build_depends}\nbut scripts/build-depends lists\n  ${upstream}")
endif()

file(STRINGS "${SOURCE}/debian/control" field REGEX "^Architecture: ")
string(REGEX REPLACE "^Architecture: +" "" listed "${field}")
separate_arguments(listed UNIX_COMMAND "${listed}")
file(STRINGS "${SOURCE}/README.md" rows REGEX "^\\| [a-z0-9]+ \\|")
set(works "")
foreach(row IN LISTS rows)
  string(REGEX MATCH "^\\| ([a-z0-9]+) \\|" ignored "${row}")
  set(architecture "${CMAKE_MATCH_1}")
  if(row MATCHES "\\| works \\|" AND NOT architecture STREQUAL "architecture")
    list(APPEND works "${architecture}")
  endif()
endforeach()
list(SORT listed)
list(SORT works)
if(NOT listed STREQUAL works)
  message(FATAL_ERROR "debian/control lists \"${listed}\", but the README's Platforms "
    "table says \"works\" for \"${works}\"")
endif()
message(STATUS "debian/: Build-Depends and Architecture agree with scripts/build-depends "
  "and the README")
