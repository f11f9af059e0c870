// Compiled with the program's own flags and never linked: Program.IsHardened
// reads this object file to learn what those flags give here. It defines
// echo20_fortified only where the C library's fortification is at work, and
// calls __fprintf_chk in place of fprintf only where the compiler and the C
// library give C++ a checked fprintf (glibc does so only for a compiler with
// __builtin_va_arg_pack, which Clang lacks).
#include <cstdio>

#if defined(__USE_FORTIFY_LEVEL) && __USE_FORTIFY_LEVEL > 0
extern "C" const int echo20_fortified = __USE_FORTIFY_LEVEL;
#endif

void echo20_probe_fprintf(const char *text)
{
    std::fprintf(stderr, "%s\n", text);
}
