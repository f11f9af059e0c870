# Zig 0.11's clang as the C and C++ compilers for the target that
# ZIG_TARGET names (set by the target's own toolchain file, beside this
# one), with Zig's C and C++ libraries and its archiver, which writes the
# symbol index that each object format's linker reads. zig is found on
# PATH. Zig builds its C++ library for a link anew for each set of
# optimisation and code-generation flags that the link is given: -O2 and
# -fno-lto, first on every command line, give every link the same, and the
# build's own flags come after them, and win.
#   cmake -S . -B build --toolchain .ci/toolchains/x86_64-linux-musl.cmake
find_program(ZIG zig REQUIRED)
# CMake's check of a compiler asks the linker to be verbose (-Wl,-v: CMake
# 4 for every system, CMake 3 for Apple's), which Zig's linkers refuse
# ("unsupported linker arg: -v").
set(zig_driver "${CMAKE_CURRENT_LIST_DIR}/zig-quiet-link")
set(CMAKE_C_COMPILER "${zig_driver}" "${ZIG}" cc -target ${ZIG_TARGET} -O2 -fno-lto)
set(CMAKE_CXX_COMPILER "${zig_driver}" "${ZIG}" c++ -target ${ZIG_TARGET} -O2 -fno-lto)
set(CMAKE_AR "${CMAKE_CURRENT_LIST_DIR}/zig-ar" CACHE FILEPATH "Zig's archiver")
set(CMAKE_RANLIB "${CMAKE_CURRENT_LIST_DIR}/zig-ranlib" CACHE FILEPATH "Zig's ranlib")
