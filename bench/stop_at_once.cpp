// libf2c's floor for a run of echo20: a main routine that stops at once, so
// that a run is libf2c's start-up and exit alone. It is linked as echo20 is.
#include "libf2c.h"

namespace {
char no_text[] = "";
}

extern "C" int MAIN__(void) // NOLINT(bugprone-reserved-identifier)
{
    s_stop(no_text, 0);
}
