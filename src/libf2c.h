// The parts of libf2c that echo20 calls, declared with C linkage.
//
// f2c.h supplies the types but is written for C: it defines function-like
// macros (abs, min, max, ...) that would rewrite names in the C++ standard
// library, so they are removed as soon as the types are in.
#ifndef ECHO20_LIBF2C_H
#define ECHO20_LIBF2C_H

#include <f2c.h>

#undef abs
#undef dabs
#undef min
#undef max
#undef dmin
#undef dmax
#undef bit_test
#undef bit_clear
#undef bit_set

extern "C" {

// Formatted sequential external reads and writes. Each returns 0, -1 for end
// of file (only when the control record asks for it), or a libf2c error
// number (only when the record asks for errors back).
integer s_rsfe(cilist *ctl);
integer e_rsfe(void);
integer s_wsfe(cilist *ctl);
integer e_wsfe(void);
integer do_fio(ftnint *count, char *item, ftnlen item_length);

// Ends the process with exit status 0; with a zero length it prints nothing.
[[noreturn]] int s_stop(char *text, ftnlen text_length);

// libf2c's own main sets up the units and calls this. Both symbols are weak
// in libf2c.a: without C linkage here the library's empty MAIN__ would be
// linked instead, silently.
int MAIN__(void); // NOLINT(bugprone-reserved-identifier): the name libf2c calls
}

#endif
