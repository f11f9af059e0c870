// echo20: read twenty integers, one per line from the first two columns of
// standard input, and echo them on one line; write a notice instead when the
// input ends first.
//
// libf2c does all of the record handling. Its own main connects unit 5 to
// standard input and unit 6 to standard output and then calls MAIN__.

#include "libf2c.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

char read_fmt[] = "(40I2)";
char echo_fmt[] = "(1X,20I3,/,20I3)";
// 0x02 opens and closes the quoted text.
char notice_fmt[] = "(1X,\002 ACTIVATED END = \002)";

// No cierr: libf2c reports any error itself and ends the process. ciend on
// the read: end of file comes back as the status -1.
cilist read_ctl = {.cierr = 0, .ciunit = 5, .ciend = 1, .cifmt = read_fmt, .cirec = 0};
cilist echo_ctl = {.cierr = 0, .ciunit = 6, .ciend = 0, .cifmt = echo_fmt, .cirec = 0};
cilist notice_ctl = {.cierr = 0, .ciunit = 6, .ciend = 0, .cifmt = notice_fmt, .cirec = 0};

ftnint one_item = 1;
char no_text[] = "";

constexpr integer values_per_run = 20;

char *item(integer &value)
{
    return reinterpret_cast<char *>(&value);
}

// How a stream failed: not at all, with its errno, or with a cause that was
// not seen.
constexpr int no_failure = 0;
constexpr int cause_unknown = -1;

// libf2c turns a failed read into end of file and overwrites errno with -1
// on the way back, so a read error shows only in the stream's error flag.
// Reading again reproduces the failure with its cause, where it recurs.
int input_error()
{
    if (!std::ferror(stdin))
        return no_failure;
    std::clearerr(stdin);
    errno = 0;
    if (std::getc(stdin) == EOF && std::ferror(stdin) && errno > 0)
        return errno;
    return cause_unknown;
}

// The echo and the notice sit in stdout's buffer until exit, where a failed
// write would go unseen: push them out now and look.
int output_error()
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return no_failure;
    return errno > 0 ? errno : cause_unknown;
}

void report(const char *what, int cause)
{
    if (cause == cause_unknown)
        std::fprintf(stderr, "echo20: %s\n", what);
    else
        std::fprintf(stderr, "echo20: %s: %s\n", what, std::strerror(cause));
}

} // namespace

extern "C" int MAIN__(void) // NOLINT(bugprone-reserved-identifier)
{
    integer n[40]; // n(1) to n(20) are used; n(k) is n[k - 1]
    integer i;
    int read_failure = no_failure;
    bool input_ended = false;

    for (i = 1; i <= values_per_run; ++i) {
        if (s_rsfe(&read_ctl) != 0 || do_fio(&one_item, item(n[i - 1]), sizeof(integer)) != 0 ||
            e_rsfe() != 0) {
            input_ended = true;
            read_failure = input_error();
            break;
        }
    }

    errno = 0;
    if (input_ended) {
        s_wsfe(&notice_ctl);
        e_wsfe();
    } else {
        s_wsfe(&echo_ctl);
        for (i = 1; i <= values_per_run; ++i)
            do_fio(&one_item, item(n[i - 1]), sizeof(integer));
        e_wsfe();
    }

    const int write_failure = output_error();
    if (write_failure != no_failure)
        report("write error", write_failure);
    if (read_failure != no_failure)
        report("read error", read_failure);
    if (write_failure != no_failure || read_failure != no_failure)
        std::exit(1);

    s_stop(no_text, 0);
}
