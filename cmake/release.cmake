# The release is NEWS's newest entry, "echo20 VERSION (YYYY-MM-DD)": sets
# ECHO20_RELEASE_VERSION and ECHO20_RELEASE_DATE from it, or stops. Included
# by CMakeLists.txt, whose project() takes the version, and by the
# packaging's check; run by itself, cmake -P cmake/release.cmake, it prints
# the version, for the release's scripts.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../NEWS" news_entry LIMIT_COUNT 1)
if(NOT news_entry MATCHES "^echo20 ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
  message(FATAL_ERROR "NEWS begins with \"${news_entry}\", not with a release's entry, "
    "\"echo20 VERSION (YYYY-MM-DD)\"")
endif()
set(ECHO20_RELEASE_VERSION "${CMAKE_MATCH_1}")
set(ECHO20_RELEASE_DATE "${CMAKE_MATCH_2}")
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${ECHO20_RELEASE_VERSION}")
endif()
