# Every file and folder of the source tree that the README names, by a link
# or as a path under one of the tree's own folders, must be in SOURCE: run
# in the upstream release, this finds a name of a file that the release
# leaves out.
file(READ "${README}" text)
# A bracket in an element would join it to the next in CMake's lists: the
# link's "](" is replaced before the links are picked out.
string(REPLACE "](" "<link>" marked "${text}")
string(REGEX MATCHALL "<link>[^)]*" links "${marked}")
# A path starts a word (share/man/man1 is not the tree's man/) and names
# a file or a folder in one, as debian/copyright, not debian/ alone.
include("${SOURCE}/cmake/folders.cmake")
list(JOIN tree_folders "|" folders)
string(REPLACE "." "[.]" folders "${folders}")
string(REGEX MATCHALL "[ `(\n](${folders})/[A-Za-z0-9_.-]+" words "${text}")
set(named "")
foreach(link IN LISTS links)
  string(REGEX REPLACE "^<link>([^#]*).*$" "\\1" target "${link}")
  if(NOT target STREQUAL "" AND NOT target MATCHES "^[a-z]+:")
    list(APPEND named "${target}")
  endif()
endforeach()
foreach(word IN LISTS words)
  string(SUBSTRING "${word}" 1 -1 path)
  list(APPEND named "${path}")
endforeach()
list(REMOVE_DUPLICATES named)
set(missing "")
foreach(path IN LISTS named)
  if(NOT EXISTS "${SOURCE}/${path}")
    list(APPEND missing "${path}")
  endif()
endforeach()
if(missing)
  list(JOIN missing ", " missing)
  message(FATAL_ERROR "README: names ${missing}, which ${SOURCE} lacks")
endif()
list(LENGTH named count)
list(JOIN named ", " named)
message(STATUS "README: the ${count} files and folders it names are in ${SOURCE}: ${named}")
