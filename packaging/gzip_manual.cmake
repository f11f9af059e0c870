# Run by CPack once the files are staged: Debian's packages carry their
# manuals gzipped, while a plain `cmake --install` leaves them as they are.
file(GLOB_RECURSE manuals "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man*/*.[1-9]")
foreach(manual IN LISTS manuals)
  execute_process(COMMAND gzip -9nf "${manual}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${manual} failed")
  endif()
endforeach()
