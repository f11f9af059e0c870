# Holds debian/ to the upstream tree it packages, where the source package
# is made (scripts/package, .ci/source): the changelog's newest entry is
# for this release, Build-Depends is debhelper-compat and the relations of
# scripts/build-depends, in their order, and the README's Platforms table,
# the list of architectures that users read, says "works" for an
# architecture on some release exactly when debian/control's Architecture
# field lists it, and .gitlab-ci.yml's architectures are that field's.
#   cmake -DSOURCE=DIR -P check_packaging.cmake
cmake_policy(VERSION 3.25)
include("${SOURCE}/cmake/release.cmake")
set(VERSION "${ECHO20_RELEASE_VERSION}")
set(CHANGELOG "${SOURCE}/debian/changelog")
include("${CMAKE_CURRENT_LIST_DIR}/check_changelog.cmake")

# control_field(PARAGRAPH NAME VARIABLE): a field of debian/control as
# dpkg reads it, its lines joined: PARAGRAPH is 0 for the source's, 1 for
# the package's.
function(control_field paragraph name variable)
  execute_process(COMMAND perl -MDpkg::Control::Info -e
      "my $control = Dpkg::Control::Info->new($ARGV[0]); my $paragraph = $ARGV[1] ? $control->get_pkg_by_idx($ARGV[1]) : $control->get_source; my $value = $paragraph->{$ARGV[2]} // ''; $value =~ s/\\s+/ /g; print $value"
      "${SOURCE}/debian/control" "${paragraph}" "${name}"
    RESULT_VARIABLE status OUTPUT_VARIABLE value ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg cannot read debian/control: ${error}")
  endif()
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()

control_field(0 Build-Depends field)
string(REPLACE "," ";" build_depends "${field}")
list(TRANSFORM build_depends STRIP)
list(FILTER build_depends EXCLUDE REGEX "^(debhelper-compat .*)?$")
file(STRINGS "${SOURCE}/scripts/build-depends" upstream REGEX "^[^#]")
list(TRANSFORM upstream STRIP)
if(NOT build_depends STREQUAL upstream)
  message(FATAL_ERROR "debian/control's Build-Depends, less debhelper-compat, are\n"
    "  ${build_depends}\nbut scripts/build-depends lists\n  ${upstream}")
endif()

control_field(1 Architecture listed)
separate_arguments(listed UNIX_COMMAND "${listed}")
execute_process(COMMAND sh "${SOURCE}/scripts/platforms"
  RESULT_VARIABLE status OUTPUT_VARIABLE cells ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "scripts/platforms cannot read the README's Platforms table: ${error}")
endif()
string(REPLACE "\n" ";" cells "${cells}")
set(works "")
foreach(cell IN LISTS cells)
  if(cell MATCHES "^([^\t]+)\t[^\t]+\tworks$")
    list(APPEND works "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES works)
list(SORT listed)
list(SORT works)
if(NOT listed STREQUAL works)
  message(FATAL_ERROR "debian/control lists \"${listed}\", but the README's Platforms "
    "table says \"works\" for \"${works}\"")
endif()
# CI's pipeline builds the architectures that its list names.
file(STRINGS "${SOURCE}/.gitlab-ci.yml" ci_line REGEX "^\\.architectures: ")
if(NOT ci_line MATCHES "^\\.architectures: &architectures \\[([^]]*)\\]$")
  message(FATAL_ERROR ".gitlab-ci.yml has no line \".architectures: &architectures [...]\"")
endif()
string(REPLACE "," ";" ci_archs "${CMAKE_MATCH_1}")
list(TRANSFORM ci_archs STRIP)
list(SORT ci_archs)
if(NOT listed STREQUAL ci_archs)
  message(FATAL_ERROR "debian/control lists \"${listed}\", but .gitlab-ci.yml's architectures "
    "are \"${ci_archs}\"")
endif()
message(STATUS "debian/: Build-Depends and Architecture agree with scripts/build-depends, "
  "the README and .gitlab-ci.yml")
