# clang-tidy's header filter, .clang-tidy's HeaderFilterRegex, names the
# tree's folders that hold headers of ours, as '/(FOLDER|...)/[^/]+$': a
# header directly in one of them, wherever the tree is, and not one in a
# folder of the same name elsewhere (/usr/src/googletest/...). Each such
# folder of SOURCE must be there, and only the tree's folders.
cmake_policy(VERSION 3.25)
include("${SOURCE}/cmake/folders.cmake")
file(STRINGS "${SOURCE}/.clang-tidy" filter REGEX "^HeaderFilterRegex:")
if(NOT filter MATCHES "^HeaderFilterRegex: '/\\(([^()]*)\\)/\\[\\^/\\]\\+\\$'$")
  message(FATAL_ERROR ".clang-tidy: its header filter is not '/(FOLDER|...)/[^/]+$': ${filter}")
endif()
string(REPLACE "|" ";" filtered "${CMAKE_MATCH_1}")
set(left_out "")
foreach(folder IN LISTS tree_folders)
  file(GLOB headers "${SOURCE}/${folder}/*.h" "${SOURCE}/${folder}/*.hpp")
  if(headers AND NOT folder IN_LIST filtered)
    list(APPEND left_out "${folder}")
  endif()
endforeach()
set(strangers "")
foreach(folder IN LISTS filtered)
  if(NOT folder IN_LIST tree_folders)
    list(APPEND strangers "${folder}")
  endif()
endforeach()
if(left_out)
  message(FATAL_ERROR ".clang-tidy: its header filter leaves out ${left_out}, which hold headers")
endif()
if(strangers)
  message(FATAL_ERROR ".clang-tidy: its header filter names ${strangers}, "
    "which are not the tree's folders (cmake/folders.cmake)")
endif()
message(STATUS ".clang-tidy: its header filter names ${filtered}")
