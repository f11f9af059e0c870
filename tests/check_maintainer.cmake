# Configures echo20 with the maintainer given in each of the ways a packager
# may give it, or not at all, and reads which maintainer the package
# configuration got. With none, or one that is not "Full Name <address>",
# configuring must say how to give one and make no package configuration,
# rather than invent an address.
cmake_minimum_required(VERSION 3.25)
# name | ECHO20_MAINTAINER | DEBFULLNAME | DEBEMAIL | the package's maintainer, or none
set(cases
  "none||||"
  "cache variable|Ann Cache <ann@example.org>|Ed Env|ed@example.org|Ann Cache <ann@example.org>"
  "DEBFULLNAME and DEBEMAIL||Ed Env|ed@example.org|Ed Env <ed@example.org>"
  "DEBEMAIL with the name||Ignored|Eve Mail <eve@example.org>|Eve Mail <eve@example.org>"
  "DEBEMAIL without a name|||eve@example.org|"
  "no address|Ann Cache|||")

set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 cache)
  list(GET case 2 fullname)
  list(GET case 3 email)
  list(GET case 4 expected)
  math(EXPR index "${index} + 1")

  set(work "${WORK}/${index}")
  file(REMOVE_RECURSE "${work}")
  set(env --unset=DEBFULLNAME --unset=DEBEMAIL)
  if(NOT fullname STREQUAL "")
    list(APPEND env "DEBFULLNAME=${fullname}")
  endif()
  if(NOT email STREQUAL "")
    list(APPEND env "DEBEMAIL=${email}")
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env ${env}
            "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${work}" -DECHO20_TESTS=OFF
            "-DECHO20_MAINTAINER=${cache}" -DECHO20_STATIC=${STATIC} -DECHO20_SANITIZE=${SANITIZE}
            -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: configuring failed (status ${status}):\n${log}")
  endif()

  if(expected STREQUAL "")
    if(EXISTS "${work}/CPackConfig.cmake")
      message(FATAL_ERROR "${name}: configuring made a package configuration:\n${log}")
    endif()
    if(NOT log MATCHES "-DECHO20_MAINTAINER=" OR NOT log MATCHES "DEBFULLNAME")
      message(FATAL_ERROR "${name}: configuring does not say how to give a maintainer:\n${log}")
    endif()
  else()
    if(NOT EXISTS "${work}/CPackConfig.cmake")
      message(FATAL_ERROR "${name}: configuring made no package configuration:\n${log}")
    endif()
    file(STRINGS "${work}/CPackConfig.cmake" contact REGEX "^set\\(CPACK_PACKAGE_CONTACT ")
    if(NOT contact STREQUAL "set(CPACK_PACKAGE_CONTACT \"${expected}\")")
      message(FATAL_ERROR "${name}: the package's maintainer is ${contact}, not \"${expected}\"")
    endif()
  endif()
endforeach()
