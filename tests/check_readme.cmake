# Runs each example of the README that shows a command of scripts/run and
# what it writes, with the program under test in place of scripts/run, and
# compares what the program writes with what the README shows. Trailing
# empty lines are not compared: a code block cannot show them apart from
# the blank line that ends it.
list(JOIN EMULATOR " " runner)
string(APPEND runner " '${PROGRAM}'")
string(STRIP "${runner}" runner)

file(READ "${README}" text)
# Semicolons would split the list of lines.
string(REPLACE ";" "<semicolon>" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(examples 0)
function(check_example command shown)
  math(EXPR examples "${examples} + 1")
  set(examples ${examples} PARENT_SCOPE)
  string(REPLACE "<semicolon>" ";" command "${command}")
  string(REPLACE "<semicolon>" ";" shown "${shown}")
  string(REPLACE "scripts/run" "${runner}" shell_command "${command}")
  execute_process(COMMAND sh -c "${shell_command}"
    WORKING_DIRECTORY "${SOURCE}"
    RESULT_VARIABLE status OUTPUT_VARIABLE written ERROR_VARIABLE err)
  string(REGEX REPLACE "\n+$" "" written "${written}")
  string(REGEX REPLACE "\n+$" "" shown "${shown}")
  if(NOT status EQUAL 0 OR NOT written STREQUAL shown)
    message(FATAL_ERROR "README: \"$ ${command}\" (status ${status}) writes\n[${written}]\n"
      "but the README shows\n[${shown}]\n${err}")
  endif()
endfunction()

# An example's output runs to the next command or to the end of its code
# block; a line that is not indented ends the last block too.
set(command "")
foreach(line IN LISTS lines ITEMS "<end>")
  if(NOT command STREQUAL "" AND (line MATCHES "^    \\$ " OR NOT (line MATCHES "^    " OR line STREQUAL "")))
    check_example("${command}" "${shown}")
    set(command "")
  endif()
  if(line MATCHES "^    \\$ (.*scripts/run.*)$")
    set(command "${CMAKE_MATCH_1}")
    set(shown "")
  elseif(NOT command STREQUAL "")
    string(REGEX REPLACE "^    " "" line "${line}")
    string(APPEND shown "${line}\n")
  endif()
endforeach()
if(examples EQUAL 0)
  message(FATAL_ERROR "README: no example of scripts/run with its output")
endif()
message(STATUS "README: ${examples} examples write what the README shows")
