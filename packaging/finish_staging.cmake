# Run by CPack once the files are staged, to give them the form Debian's own
# packages have: manuals and the changelog gzipped without a name or a
# timestamp (so that two builds compare equal), and the program without the
# compiler's .comment section, as dh_strip leaves it. A plain
# `cmake --install` leaves them as they are.
file(GLOB_RECURSE to_compress
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man*/*.[1-9]"
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/*/changelog")
foreach(file IN LISTS to_compress)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
endforeach()

file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
foreach(program IN LISTS programs)
  execute_process(COMMAND "${CPACK_ECHO20_OBJCOPY}" --remove-section=.comment "${program}"
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "objcopy --remove-section=.comment ${program} failed")
  endif()
endforeach()

# Directories 0755 and files 0644, programs 0755, whatever the umask of the
# one who builds the package, as dh_fixperms does.
execute_process(COMMAND chmod -R u+rwX,go=rX "${CPACK_TEMPORARY_INSTALL_DIRECTORY}"
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "chmod -R ${CPACK_TEMPORARY_INSTALL_DIRECTORY} failed")
endif()
