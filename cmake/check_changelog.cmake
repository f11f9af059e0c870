# Stops unless the newest entry of a Debian changelog is for upstream
# release VERSION, naming both versions. The Debian version may add to the
# release what the archive and maintainers add: an epoch (2:), any Debian
# revision (-1, -1.1, -1+b1, -1~bpo12+1, -1+deb13u1), and after the
# upstream version a repack, a pre-release or a snapshot (+ds, +dfsg1,
# +repack2, ~rc1, +git20261221), each a + or a ~ and a word. The revision
# is required, since a 3.0 (quilt) source has one; and the entry's
# distribution must be UNRELEASED or a suite of Debian's: unstable,
# experimental, a release's codename, or that with -backports, -security
# or -proposed-updates, the codenames as distro-info-data lists them
# (DISTRO_INFO, by default where Debian installs its list; without it, the
# distribution is not checked, and the check says so, or with
# DISTRO_INFO_REQUIRED stops).
#   cmake -DCHANGELOG=FILE -DVERSION=V [-DDISTRO_INFO=CSV] [-DDISTRO_INFO_REQUIRED=ON]
#     -P check_changelog.cmake
cmake_policy(VERSION 3.25)
file(STRINGS "${CHANGELOG}" newest_entry LIMIT_COUNT 1)
string(REGEX MATCH "^[a-z0-9.+-]+ \\(([^)]+)\\) ([^;]*);" ignored "${newest_entry}")
set(debian_version "${CMAKE_MATCH_1}")
set(distributions "${CMAKE_MATCH_2}")
if(NOT debian_version MATCHES "-[^-]+$")
  message(FATAL_ERROR
    "${CHANGELOG}'s newest entry is for version \"${debian_version}\", which has no Debian "
    "revision, as in \"${debian_version}-1\": a 3.0 (quilt) source's version needs one")
endif()
string(REGEX REPLACE "^[0-9]+:" "" upstream_version "${debian_version}")
string(REGEX REPLACE "-[^-]*$" "" upstream_version "${upstream_version}")
string(REPLACE "." "\\." version_pattern "${VERSION}")
if(NOT upstream_version MATCHES "^${version_pattern}([~+][a-z][a-z0-9.~+]*)?$")
  message(FATAL_ERROR
    "${CHANGELOG}'s newest entry is for version \"${debian_version}\", but this is the "
    "release \"${VERSION}\", NEWS's newest entry: make the two agree")
endif()
message(STATUS "${CHANGELOG}: \"${debian_version}\" is for the release \"${VERSION}\"")

if(NOT DEFINED DISTRO_INFO)
  set(DISTRO_INFO /usr/share/distro-info/debian.csv)
endif()
if(NOT EXISTS "${DISTRO_INFO}" AND DISTRO_INFO_REQUIRED)
  message(FATAL_ERROR "${CHANGELOG}: the distribution \"${distributions}\" cannot be checked: "
    "${DISTRO_INFO} is missing (install distro-info-data)")
elseif(NOT EXISTS "${DISTRO_INFO}")
  message(STATUS "${CHANGELOG}: the distribution \"${distributions}\" is not checked: "
    "${DISTRO_INFO} is missing (install distro-info-data)")
  return()
endif()
file(STRINGS "${DISTRO_INFO}" releases)
set(suites UNRELEASED unstable experimental)
foreach(release IN LISTS releases)
  string(REPLACE "," ";" fields "${release}")
  list(GET fields 2 codename)
  if(codename MATCHES "^[a-z]+$")
    list(APPEND suites ${codename} ${codename}-backports ${codename}-security
      ${codename}-proposed-updates)
  endif()
endforeach()
separate_arguments(distributions UNIX_COMMAND "${distributions}")
foreach(distribution IN LISTS distributions)
  if(NOT distribution IN_LIST suites)
    message(FATAL_ERROR "${CHANGELOG}'s newest entry is for the distribution \"${distribution}\", "
      "which is no suite of Debian's (unstable, experimental, a release's codename, "
      "or that with -backports, -security or -proposed-updates, as ${DISTRO_INFO} lists them)")
  endif()
endforeach()
