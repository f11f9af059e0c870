// Compiled with the program's own flags, but without link-time optimisation,
// and never linked: Program.IsHardened reads this object file to learn what
// those flags give here. It defines
// - echo20_optimised where the compile optimises;
// - echo20_fortify_off where the builder's flags set _FORTIFY_SOURCE to 0,
//   and echo20_fortify_source_N where they, or the build, set it to N;
// - echo20_glibc with the C library glibc, whose fortification is what the
//   probe can see, and there echo20_fortified where it is at work;
// and it calls __fprintf_chk in place of fprintf only where the compiler and
// the C library give C++ a checked fprintf (glibc does so only for a
// compiler with __builtin_va_arg_pack, which Clang lacks). Its object file
// also carries the control-flow marking that the flags give the program's,
// a function that the stack protector guards, and one whose frame is larger
// than any guard page, which stack-clash protection probes page by page: the
// test compiles it twice more, with that protection turned off and on last,
// and compares their machine code with this.
#include <cstdio>

#if defined(__OPTIMIZE__)
extern "C" const int echo20_optimised = 1;
#endif

#if defined(_FORTIFY_SOURCE) && _FORTIFY_SOURCE + 0 <= 0
extern "C" const int echo20_fortify_off = 1;
#endif

#if defined(_FORTIFY_SOURCE)
#define ECHO20_JOINED(prefix, level) prefix##level
#define ECHO20_NAMED(prefix, level) ECHO20_JOINED(prefix, level)
extern "C" const int ECHO20_NAMED(echo20_fortify_source_, _FORTIFY_SOURCE) = 1;
#endif

#if defined(__GLIBC__)
extern "C" const int echo20_glibc = 1;
#if defined(__USE_FORTIFY_LEVEL) && __USE_FORTIFY_LEVEL > 0
extern "C" const int echo20_fortified = __USE_FORTIFY_LEVEL;
#endif
#endif

void echo20_probe_fprintf(const char *text)
{
    std::fprintf(stderr, "%s\n", text);
}

extern "C" void echo20_probe_escape(char *buffer);

extern "C" void echo20_probe_guarded()
{
    char buffer[64];
    echo20_probe_escape(buffer);
}

extern "C" void echo20_probe_large_frame()
{
    char buffer[1 << 20];
    echo20_probe_escape(buffer);
}
