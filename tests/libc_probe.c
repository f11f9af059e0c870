/* Linked as the program is, and never run: Program.IsHardened reads the
 * shared libraries that this program needs, which are the C library's on
 * this toolchain, whatever it names them. */
#include <stdio.h>

int main(void)
{
    return puts("") == EOF;
}
