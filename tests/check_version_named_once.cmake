# The version is set by NEWS's newest entry, and the packaging's
# debian/changelog records it too; nowhere else in the upstream tree is it
# named: everything else takes it from the build, or names no version, so
# that a release changes those two files alone.
cmake_policy(VERSION 3.25)
include("${SOURCE}/cmake/folders.cmake")
# debian/ is the packaging's: its changelog names the version, and a
# package build writes its files there.
list(REMOVE_ITEM tree_folders debian)
list(TRANSFORM tree_folders PREPEND "${SOURCE}/")
list(TRANSFORM tree_folders APPEND "/*")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE}"
  "${SOURCE}/*.md" "${SOURCE}/CMakeLists.txt" ${tree_folders})
# gitlab-ci-local's lock file names the versions of npm's packages.
list(REMOVE_ITEM files ".ci/gitlab-ci-local/package-lock.json")
string(REPLACE "." "\\." version_pattern "${VERSION}")
set(naming "")
foreach(file IN LISTS files)
  file(STRINGS "${SOURCE}/${file}" lines REGEX "(^|[^0-9.])${version_pattern}([^0-9]|$)")
  if(lines)
    list(APPEND naming "${file}")
  endif()
endforeach()
if(naming)
  list(JOIN naming ", " naming)
  message(FATAL_ERROR "version ${VERSION} is named in ${naming}, not only in NEWS "
    "and debian/changelog")
endif()
list(LENGTH files count)
message(STATUS "version ${VERSION} named in none of ${count} other files")
