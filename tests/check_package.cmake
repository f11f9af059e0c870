# Configures, builds and packages echo20 afresh under a strict umask, with a
# maintainer of its own, and checks the Debian package: its files and their
# modes, its control fields, the notices in its copyright file, and, where
# lintian is installed, that lintian finds no error and no warning.
set(maintainer "echo20 tests <tests@example.org>")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run_strict what)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=DEBEMAIL --unset=DEBFULLNAME
            sh -c "umask 077 && exec \"$@\"" sh ${ARGN}
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (status ${status}):\n${log}")
  endif()
endfunction()

run_strict(configuring "${CMAKE_COMMAND}" -S "${SOURCE}" -B build "-DECHO20_MAINTAINER=${maintainer}"
  -DECHO20_TESTS=OFF -DECHO20_STATIC=${STATIC} -DECHO20_SANITIZE=${SANITIZE}
  -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
run_strict(building "${CMAKE_COMMAND}" --build build --target echo20)
run_strict(cpack cpack -G DEB --config build/CPackConfig.cmake -B package)
file(GLOB package "${WORK}/package/echo20_*_*.deb")
if(NOT package)
  message(FATAL_ERROR "cpack made no package in ${WORK}/package")
endif()

execute_process(COMMAND "${DPKG_DEB}" --contents ${package} OUTPUT_VARIABLE contents)
string(REGEX REPLACE " +[0-9]+ [0-9-]+ [0-9:]+ \\./" " " listing "${contents}")
set(expected
  "drwxr-xr-x root/root usr/"
  "drwxr-xr-x root/root usr/bin/"
  "-rwxr-xr-x root/root usr/bin/echo20"
  "drwxr-xr-x root/root usr/share/"
  "drwxr-xr-x root/root usr/share/doc/"
  "drwxr-xr-x root/root usr/share/doc/echo20/"
  "-rw-r--r-- root/root usr/share/doc/echo20/changelog.gz"
  "-rw-r--r-- root/root usr/share/doc/echo20/copyright")
if(STATIC)
  list(APPEND expected
    "drwxr-xr-x root/root usr/share/lintian/"
    "drwxr-xr-x root/root usr/share/lintian/overrides/"
    "-rw-r--r-- root/root usr/share/lintian/overrides/echo20")
endif()
list(APPEND expected
  "drwxr-xr-x root/root usr/share/man/"
  "drwxr-xr-x root/root usr/share/man/man1/"
  "-rw-r--r-- root/root usr/share/man/man1/echo20.1.gz")
list(JOIN expected "\n" expected)
if(NOT listing STREQUAL "${expected}\n")
  message(FATAL_ERROR "the package's files and modes:\n${listing}\nexpected:\n${expected}")
endif()

execute_process(COMMAND "${DPKG_DEB}" --field ${package} Maintainer Description
  OUTPUT_VARIABLE fields)
if(NOT fields MATCHES "^Maintainer: ${maintainer}\nDescription: [^\n]+\n( [^\n]+\n)+$")
  message(FATAL_ERROR "the package's maintainer or extended description:\n${fields}")
endif()

execute_process(COMMAND "${DPKG_DEB}" --fsys-tarfile ${package} COMMAND tar -xOf - ./usr/share/doc/echo20/copyright
  OUTPUT_VARIABLE copyright)
set(notices "License: Expat" "Permission is hereby granted" "AT&T, Lucent and Bellcore")
if(STATIC)
  list(APPEND notices "License: LGPL-2.1+" "/usr/share/common-licenses/LGPL-2.1"
    "License: GPL-3+ with GCC-exception-3.1" "/usr/share/common-licenses/GPL-3"
    "GCC RUNTIME LIBRARY EXCEPTION")
endif()
foreach(notice IN LISTS notices)
  string(FIND "${copyright}" "${notice}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the copyright file lacks \"${notice}\":\n${copyright}")
  endif()
endforeach()

if(NOT LINTIAN)
  message(STATUS "no lintian: the package is not linted")
  return()
endif()
execute_process(COMMAND "${LINTIAN}" --fail-on error,warning ${package}
  RESULT_VARIABLE status OUTPUT_VARIABLE findings ERROR_VARIABLE findings)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lintian (status ${status}):\n${findings}")
endif()
