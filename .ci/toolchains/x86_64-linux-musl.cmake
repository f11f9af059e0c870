# Linux on x86_64 with musl, built with Zig (zig.cmake). The programs run
# on an x86_64 Linux machine, so the system is left as the machine's, and
# the test suite runs there.
set(ZIG_TARGET x86_64-linux-musl)
include("${CMAKE_CURRENT_LIST_DIR}/zig.cmake")
