# The copyright file, the changelog and the Debian package.
#
# No package goes out without the notices of the code inside its program or
# without a maintainer who can be reached: when either is missing,
# configuring says so and makes no package.

set(ECHO20_MAINTAINER "" CACHE STRING
  "Maintainer of the Debian package, \"Full Name <address>\"; when empty, DEBFULLNAME and DEBEMAIL")

# As Debian's own tools do: DEBFULLNAME and DEBEMAIL, or DEBEMAIL alone when
# it holds "Full Name <address>".
function(echo20_find_maintainer out)
  if(NOT ECHO20_MAINTAINER STREQUAL "")
    set(maintainer "${ECHO20_MAINTAINER}")
  elseif("$ENV{DEBEMAIL}" MATCHES "<")
    set(maintainer "$ENV{DEBEMAIL}")
  elseif(NOT "$ENV{DEBFULLNAME}" STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
    set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  else()
    set(maintainer "")
  endif()
  set(${out} "${maintainer}" PARENT_SCOPE)
endfunction()

# Turns text into the body of a field of a Debian control-style file: each
# line indented by a blank, an empty line written as " .".
function(echo20_field_body out text)
  string(STRIP "${text}" text)
  string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "\n[ \t]*" "\n " text "${text}")
  set(${out} " ${text}" PARENT_SCOPE)
endfunction()

# libf2c's notice, from Debian's machine-readable copyright file: the
# copyright and the licence of its paragraph for "Files: *".
function(echo20_read_f2c_notice)
  file(READ "${F2C_COPYRIGHT}" f2c_dep5)
  string(REGEX MATCH "(^|\n)Files: \\*\n([^\n]+\n)+" paragraph "${f2c_dep5}")
  string(REGEX MATCH "\nCopyright:([^\n]*(\n[ \t][^\n]*)*)" ignored "${paragraph}")
  set(copyright "${CMAKE_MATCH_1}")
  string(REGEX MATCH "\nLicense: ([^\n]+)((\n[ \t][^\n]*)+)" ignored "${paragraph}")
  set(license "${CMAKE_MATCH_1}")
  set(text "${CMAKE_MATCH_2}")
  if(copyright STREQUAL "" OR license STREQUAL "" OR text STREQUAL "")
    return()
  endif()
  echo20_field_body(copyright "${copyright}")
  string(REGEX REPLACE "^\n" "" text "${text}")
  set(F2C_NOTICE_COPYRIGHT "${copyright}" PARENT_SCOPE)
  set(F2C_NOTICE_LICENSE "${license}" PARENT_SCOPE)
  set(F2C_NOTICE_TEXT "${text}" PARENT_SCOPE)
endfunction()

# The Debian packages whose archives a static echo20 carries parts of, with
# their versions, one per line, where dpkg-query can tell.
function(echo20_embedded_packages out)
  find_program(DPKG_QUERY_PROGRAM dpkg-query)
  set(${out} "" PARENT_SCOPE)
  if(NOT DPKG_QUERY_PROGRAM)
    return()
  endif()
  set(archives "${F2C_LIBRARY}")
  foreach(archive libc.a libgcc.a libgcc_eh.a)
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${archive}
      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND archives "${path}")
  endforeach()
  set(packages "")
  foreach(archive IN LISTS archives)
    file(REAL_PATH "${archive}" archive)
    execute_process(COMMAND "${DPKG_QUERY_PROGRAM}" --search "${archive}"
      OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET)
    string(REGEX MATCH "^[^:, ]+" package "${owner}")
    if(failed OR package STREQUAL "")
      return()
    endif()
    execute_process(COMMAND "${DPKG_QUERY_PROGRAM}" --show "--showformat=\${Version}" "${package}"
      OUTPUT_VARIABLE version RESULT_VARIABLE failed ERROR_QUIET)
    if(failed OR version STREQUAL "")
      return()
    endif()
    list(APPEND packages "${package} ${version}")
  endforeach()
  list(REMOVE_DUPLICATES packages)
  list(SORT packages)
  list(JOIN packages ",\n " packages)
  set(${out} "${packages}" PARENT_SCOPE)
endfunction()

# The changelog's newest entry names the version; it must be this one.
file(READ "${PROJECT_SOURCE_DIR}/packaging/changelog" changelog)
string(REGEX MATCH "^${PROJECT_NAME} \\(([^)]+)\\)" ignored "${changelog}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR
    "packaging/changelog's newest entry is for version \"${CMAKE_MATCH_1}\", "
    "the project's version is ${PROJECT_VERSION}: add an entry for it")
endif()

find_file(F2C_COPYRIGHT copyright
  PATHS /usr/share/doc/libf2c2-dev /usr/share/doc/libf2c2 NO_DEFAULT_PATH)
if(NOT F2C_COPYRIGHT)
  message(STATUS "libf2c's copyright notice not found: no copyright file and no package")
  return()
endif()
echo20_read_f2c_notice()
if(NOT DEFINED F2C_NOTICE_LICENSE)
  message(STATUS "${F2C_COPYRIGHT} has no copyright and licence for \"Files: *\": "
    "no copyright file and no package")
  return()
endif()

file(READ "${PROJECT_SOURCE_DIR}/LICENSE" license)
string(REGEX MATCH "\nCopyright \\(c\\) ([^\n]+)" ignored "${license}")
set(ECHO20_COPYRIGHT "${CMAKE_MATCH_1}")
string(FIND "${license}" "Permission is hereby granted" start)
string(SUBSTRING "${license}" ${start} -1 license)
echo20_field_body(ECHO20_LICENSE_TEXT "${license}")

if(ECHO20_STATIC)
  string(REGEX MATCH "^[0-9]+" gcc_major "${CMAKE_CXX_COMPILER_VERSION}")
  echo20_embedded_packages(embedded)
  if(embedded STREQUAL "")
    set(embedded "(their packages could not be told when it was built)")
  endif()
  set(ECHO20_PROGRAM_COMMENT
    " usr/bin/echo20 is linked statically. Besides echo20's own code it carries
 parts of libf2c, of the GNU C Library and of GCC's runtime library (libgcc
 and libgcc_eh), from these Debian packages:
 ${embedded}.
 The notices of the few parts of the GNU C Library and of GCC that carry
 other licences as well are in /usr/share/doc/libc6/copyright and
 /usr/share/doc/gcc-${gcc_major}-base/copyright on every Debian system.")
  set(ECHO20_PROGRAM_COPYRIGHT
    "${F2C_NOTICE_COPYRIGHT}\n Free Software Foundation, Inc.")
  set(ECHO20_PROGRAM_LICENSE
    "Expat and ${F2C_NOTICE_LICENSE} and LGPL-2.1+ and GPL-3+ with GCC-exception-3.1")
  file(READ "${PROJECT_SOURCE_DIR}/packaging/copyright-runtime" ECHO20_RUNTIME_LICENSES)
  set(ECHO20_RUNTIME_LICENSES "\n${ECHO20_RUNTIME_LICENSES}")
else()
  set(ECHO20_PROGRAM_COMMENT
    " usr/bin/echo20 is built with libf2c's header f2c.h and runs with libf2c
 from the Debian package libf2c2.")
  set(ECHO20_PROGRAM_COPYRIGHT "${F2C_NOTICE_COPYRIGHT}")
  set(ECHO20_PROGRAM_LICENSE "Expat and ${F2C_NOTICE_LICENSE}")
  set(ECHO20_RUNTIME_LICENSES "")
endif()
configure_file(packaging/copyright.in copyright @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/copyright" DESTINATION ${CMAKE_INSTALL_DOCDIR})

echo20_find_maintainer(maintainer)
string(CONCAT how "Give one with -DECHO20_MAINTAINER=\"Full Name <address>\", "
  "or set DEBFULLNAME and DEBEMAIL before configuring.")
if(maintainer STREQUAL "")
  message(STATUS "No maintainer for the Debian package: no changelog and no package. ${how}")
  return()
endif()
if(NOT maintainer MATCHES "^[^<>@]*[^<>@ ] <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
  message(WARNING "The maintainer \"${maintainer}\" is not of the form \"Full Name <address>\": "
    "no changelog and no package. ${how}")
  return()
endif()
set(ECHO20_PACKAGE_MAINTAINER "${maintainer}")
configure_file(packaging/changelog changelog @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/changelog" DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(ECHO20_STATIC)
  install(FILES packaging/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${PROJECT_NAME})
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_CONTACT "${maintainer}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
  "echo20 reads one line of standard input for each of twenty values and takes
a signed integer from the first two columns of each line. It writes the twenty
values on one line of right-aligned three-column fields, followed by an empty
line; when the input ends before the twentieth line, it writes a one-line
notice instead. The record handling is done by libf2c, the runtime of
formatted Fortran-style input and output.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# A static echo20 depends on nothing; a dynamic one gets its Depends from dpkg-shlibdeps.
if(NOT ECHO20_STATIC)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
set(CPACK_ECHO20_OBJCOPY "${CMAKE_OBJCOPY}")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/packaging/finish_staging.cmake")
include(CPack)
