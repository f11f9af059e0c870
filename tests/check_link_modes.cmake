# Configures one build folder of its own, then switches it from the static
# to the dynamic link and back: each build must link as its mode asks, not
# as the mode before it did.
include("${CMAKE_CURRENT_LIST_DIR}/readelf.cmake")
file(REMOVE_RECURSE "${WORK}")

function(build_in_mode static)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${WORK}" -DBUILD_TESTING=OFF
            -DECHO20_STATIC=${static} ${SAME_TOOLCHAIN}
    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(status EQUAL 0)
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK}" --target echo20
      RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
  endif()
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ECHO20_STATIC=${static}: configuring or building failed:\n${log}")
  endif()
  readelf(dynamic -d "${WORK}/echo20")
  if(static AND dynamic MATCHES "\\(NEEDED\\)")
    message(FATAL_ERROR "ECHO20_STATIC=ON built a program that needs shared libraries:\n${dynamic}")
  endif()
  if(NOT static AND NOT dynamic MATCHES "\\(NEEDED\\) +Shared library: \\[libc\\.so")
    message(FATAL_ERROR "ECHO20_STATIC=OFF built a program that does not need the C library:\n${dynamic}")
  endif()
  if(NOT static AND dynamic MATCHES "\\(NEEDED\\) +Shared library: \\[libf2c")
    message(FATAL_ERROR "ECHO20_STATIC=OFF built a program that needs libf2c's shared library:\n${dynamic}")
  endif()
endfunction()

build_in_mode(ON)
build_in_mode(OFF)
build_in_mode(ON)
