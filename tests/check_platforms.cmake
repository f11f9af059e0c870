# The README's Platforms table, the one list of architectures that users
# read, says "works" for an architecture on some release exactly when
# debian/control's Architecture field lists it.
cmake_policy(VERSION 3.25)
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
message(STATUS "debian/control and the README's Platforms table agree: ${listed}")
