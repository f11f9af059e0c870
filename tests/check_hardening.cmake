# Reads back from the program's ELF headers what our build's flags made of
# it, as a C program linked the same way on this toolchain (LIBC_PROBE) has
# it: a position-independent program with full RELRO (immediate binding)
# and a non-executable stack, but for what this toolchain does not take
# (MISSING, which configure named). Where the probe has an interpreter, the
# program must have one too, and need the C library and only what the
# processor's ABI adds to it; where the toolchain links C programs
# static-pie, the program may be so too.
#
# PROBE, an object file compiled with the program's flags but without
# link-time optimisation, tells whether those flags optimise; whether they
# define _FORTIFY_SOURCE at FORTIFY_LEVEL, where the build's own flags do;
# and, with glibc, whether its fortification was at work, as
# CMakeLists.txt's fortification rule has it (here: wherever the flags
# optimise, but for a _FORTIFY_SOURCE of 0 from the builder's flags); and
# where it shows that this compiler and C library give C++ a checked
# fprintf, the program must call it. Its function with a local array must
# call the stack protector's failure handler, and its function with a large
# frame must be compiled as CLASH_ON, PROBE compiled with stack-clash
# protection turned on last, has it, wherever that differs from CLASH_OFF,
# with the protection turned off last (where the two are the same, the
# protection changes nothing on this processor).
#
# Each failure names, in its first line, the flag whose work is missing.
#
# Given how readelf shows this processor's control-flow marking (CF_NOTE in
# its notes, or every one of the patterns CF_ATTRIBUTES in its build
# attributes), it also checks that PROBE was compiled with control-flow
# protection. Whether the linker keeps that marking in the program depends
# on every other input of the link, the release's C start-up files and
# archives, which are not ours to check; Debian's hardening-check reads the
# packaged program's.
cmake_policy(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/readelf.cmake")

# expect(TEXT REGEX FLAG WHAT): TEXT matches REGEX, or FLAG's work is
# missing, as WHAT says.
function(expect text regex flag what)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "${flag} is missing: ${what}:\n${text}")
  endif()
endfunction()

# A dynamic program needs the C library, whose names on this toolchain are
# those that LIBC_PROBE, a C program linked as the program is, needs but
# for its interpreter. Besides it, the program needs only what the
# processor's ABI puts there: where the stack protector's guard is a
# variable of the dynamic loader's (arm64, mips64el, ...), the loader that
# the program names as its interpreter, and on 32-bit ARM, GCC's shared
# runtime, which holds the unwinder. The sanitizers bring their own, and a
# build without libf2c's archive (F2C_SHARED) needs libf2c's shared library.
function(needed_libraries out dynamic)
  string(REGEX MATCHALL "\\(NEEDED\\) +Shared library: \\[[^]\n]+\\]" entries "${dynamic}")
  set(needed "")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE ".*\\[(.*)\\]$" "\\1" library "${entry}")
    list(APPEND needed "${library}")
  endforeach()
  set(${out} "${needed}" PARENT_SCOPE)
endfunction()

function(check_needed)
  if(SANITIZED)
    return()
  endif()
  string(REGEX MATCH "Requesting program interpreter: ([^]\n]+)\\]" ignored "${segments}")
  get_filename_component(loader "${CMAKE_MATCH_1}" NAME)
  readelf(probe_dynamic -d "${LIBC_PROBE}")
  needed_libraries(libc "${probe_dynamic}")
  list(REMOVE_ITEM libc "${loader}")
  if(libc STREQUAL "")
    message(FATAL_ERROR "${LIBC_PROBE}, a C program, needs no shared library:\n${probe_dynamic}")
  endif()
  set(allowed ${libc} ${loader})
  if(PROCESSOR MATCHES "^arm" AND NOT PROCESSOR STREQUAL "arm64")
    list(APPEND allowed libgcc_s.so.1)
  endif()
  needed_libraries(needed "${dynamic}")
  foreach(library IN LISTS libc)
    if(NOT library IN_LIST needed)
      message(FATAL_ERROR "the dynamic program does not need the C library, ${library}:\n${dynamic}")
    endif()
  endforeach()
  foreach(library IN LISTS needed)
    if(NOT library IN_LIST allowed AND NOT (F2C_SHARED AND library MATCHES "^libf2c\\.so"))
      message(FATAL_ERROR "-Wl,--as-needed is missing: the program needs ${library}\n"
        "Only ${allowed} are expected on ${PROCESSOR}:\n${dynamic}")
    endif()
  endforeach()
endfunction()

# expect_given(FLAG TEXT REGEX WHAT): expect() where this toolchain took FLAG.
function(expect_given flag text regex what)
  if(NOT flag IN_LIST MISSING)
    expect("${text}" "${regex}" "${flag}" "${what}")
  endif()
endfunction()

# code(OUT OBJECT): the bytes of OBJECT's sections of machine code, each
# named, as readelf dumps them.
function(code out object)
  readelf(sections -S "${object}")
  string(REGEX MATCHALL "\n +\[ *[0-9]+\] [^ \n]+ +PROGBITS [^\n]* A?X[A-Z]* [^\n]*" executable "${sections}")
  set(dump "")
  foreach(section IN LISTS executable)
    string(REGEX REPLACE "^\n +\[ *[0-9]+\] ([^ ]+) .*" "\\1" name "${section}")
    readelf(bytes -x "${name}" "${object}")
    string(APPEND dump "${bytes}")
  endforeach()
  set(${out} "${dump}" PARENT_SCOPE)
endfunction()

readelf(header -h "${PROGRAM}")
readelf(segments -l "${PROGRAM}")
readelf(dynamic -d "${PROGRAM}")
readelf(probe_segments -l "${LIBC_PROBE}")
expect_given(-pie "${header}" "Type: +DYN " "not position independent")
expect_given(-pie "${dynamic}" "\\(FLAGS_1\\) +Flags:[^\n]* PIE" "no PIE flag")
expect_given(-Wl,-z,relro "${segments}" "\n +GNU_RELRO " "no RELRO segment")
expect_given(-Wl,-z,now "${dynamic}" "\\(FLAGS\\) +[^\n]*BIND_NOW" "lazy binding: no BIND_NOW")
expect_given(-Wl,-z,noexecstack "${segments}" "\n +GNU_STACK [^\n]* RW  "
  "the stack is not marked non-executable")
if(probe_segments MATCHES "\n +INTERP ")
  expect("${segments}" "\n +INTERP " -pie "no interpreter, though this toolchain gives a C program one")
  check_needed()
else()
  message(STATUS "this toolchain links a C program without an interpreter (static-pie), "
    "as it may the program: the program's shared libraries are not checked")
endif()

readelf(probe_symbols -s "${PROBE}")
expect_given(-fstack-protector-strong "${probe_symbols}" " __stack_chk_fail"
  "no call to __stack_chk_fail")
if(CLASH_OFF)
  code(probe_code "${PROBE}")
  code(off_code "${CLASH_OFF}")
  code(on_code "${CLASH_ON}")
  if(off_code STREQUAL on_code)
    message(STATUS "stack-clash protection changes no machine code here: it is not looked for")
  elseif(NOT probe_code STREQUAL on_code)
    message(FATAL_ERROR "-fstack-clash-protection is missing: the probe's frame is not probed\n"
      "The machine code of ${PROBE} is not that of ${CLASH_ON}, compiled with the protection on last.")
  endif()
endif()
if(FORTIFY_LEVEL)
  expect("${probe_symbols}" " echo20_fortify_source_${FORTIFY_LEVEL}\n" -D_FORTIFY_SOURCE=${FORTIFY_LEVEL}
    "the probe has another level, or none")
endif()
if(SANITIZED)
  message(STATUS "sanitized: fortification is not looked for")
elseif(NOT probe_symbols MATCHES " echo20_optimised\n")
  message(STATUS "the program's flags do not optimise: fortification is not looked for")
elseif(probe_symbols MATCHES " echo20_fortify_off\n")
  message(STATUS "the builder's flags set _FORTIFY_SOURCE to 0: fortification is not looked for")
elseif(NOT probe_symbols MATCHES " echo20_glibc\n")
  message(STATUS "fortification is not looked for: the probe reads it only from glibc, "
    "which this C library is not")
else()
  expect("${probe_symbols}" " echo20_fortified\n" -D_FORTIFY_SOURCE
    "the probe is not fortified")
  if(probe_symbols MATCHES " __fprintf_chk\n")
    readelf(symbols -s "${PROGRAM}")
    expect("${symbols}" "__fprintf_chk" -D_FORTIFY_SOURCE "the program's fprintf is not checked")
  else()
    message(STATUS "fortified, but this compiler and C library give C++ no checked fprintf "
      "(the probe calls no __fprintf_chk): the program's fprintf is not looked for")
  endif()
endif()

# The control-flow protection that the flags give, as the compiler recorded
# it in the probe's object file: in its GNU property note, or in its build
# attributes.
if(CF_NOTE STREQUAL "" AND CF_ATTRIBUTES STREQUAL "")
  return()
endif()
readelf(notes -n "${PROBE}")
if(CF_NOTE AND notes MATCHES "${CF_NOTE}")
  return()
endif()
if(CF_ATTRIBUTES)
  readelf(attributes -A "${PROBE}")
  set(missing "")
  foreach(attribute IN LISTS CF_ATTRIBUTES)
    if(NOT attributes MATCHES "${attribute}")
      list(APPEND missing "${attribute}")
    endif()
  endforeach()
  if(missing STREQUAL "")
    return()
  endif()
endif()
message(FATAL_ERROR "${CF_FLAG} is missing: the probe has no control-flow marking\n"
  "Neither the note "
  "\"${CF_NOTE}\" nor the attributes \"${CF_ATTRIBUTES}\" are in ${PROBE}:\n"
  "${notes}\n${attributes}")
