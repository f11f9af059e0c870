// How echo20 fails: a field it cannot convert, a signal while it waits for
// input, and standard input or output that cannot be used.
#include "harness.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

const std::string conversion_report = "fmt: read unexpected character\n"
                                      "apparent state: unit 5 (unnamed)\n"
                                      "last format: (40I2)\n"
                                      "lately reading sequential formatted external IO\n";

// A field that cannot be converted: libf2c's report, then abort, with
// nothing on standard output.
RunCase conversion_error(const char *name, std::string input)
{
    return {name, {.input = Piped{std::move(input)}}, "", conversion_report, "signal ABRT"};
}

INSTANTIATE_TEST_SUITE_P(
    Fields, Runs,
    testing::Values(
        conversion_error("Letters", "ab\n"), conversion_error("LetterAfterDigit", "1a\n"),
        conversion_error("LetterAfterBlank", " a\n"), conversion_error("SignAfterDigit", "5-\n"),
        conversion_error("TwoMinuses", "--\n"), conversion_error("PlusThenMinus", "+-\n"),
        conversion_error("TabFirst", "\t1\n"), conversion_error("LetterThenNewline", "a\n"),
        conversion_error("CarriageReturn", "5\r\n"),
        conversion_error("NulByte", std::string("\0\n", 2)), conversion_error("HighByte", "\x80\n"),
        conversion_error("TwentiethLine", numbered_lines(19) + "x1\n"),
        conversion_error("AfterWhichInputEnds", "7\n1a")),
    case_name<RunCase>);

struct SignalCase {
    const char *name;
    int signo;
    std::string message;
    std::string ending;
};

void PrintTo(const SignalCase &signal_case, std::ostream *os)
{
    *os << signal_case.name;
}

class WhileWaiting : public testing::TestWithParam<SignalCase> {};

TEST_P(WhileWaiting, SignalEndsTheRunAsLibf2cHandlesIt)
{
    Child child({.input = Piped{.held_open = true}});
    // Once the first line has left the pipe, libf2c's start-up is over and its
    // handlers are in place; the program then waits for the second line.
    child.feed("1\n");
    ASSERT_TRUE(child.wait_until_input_taken());
    child.send_signal(GetParam().signo);
    const Outcome result = child.finish();
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, GetParam().message);
    EXPECT_EQ(result.ending, GetParam().ending);
}

// Interrupt and termination exit with 1; the handlers of the signals of a
// fault end in abort(); the rest are left to their default action.
INSTANTIATE_TEST_SUITE_P(
    Signals, WhileWaiting,
    testing::Values(SignalCase{"Interrupt", SIGINT, "Interrupt\n", "exit 1"},
                    SignalCase{"Termination", SIGTERM, "Killed\n", "exit 1"},
                    SignalCase{"FloatingPointException", SIGFPE, "Floating Exception\n",
                               "signal ABRT"},
                    SignalCase{"Abort", SIGABRT, "IOT Trap\n", "signal ABRT"},
                    SignalCase{"Quit", SIGQUIT, "Quit signal\n", "signal ABRT"},
                    SignalCase{"TraceTrap", SIGTRAP, "Trace trap\n", "signal ABRT"},
                    SignalCase{"HangUp", SIGHUP, "", "signal HUP"}),
    case_name<SignalCase>);

// Standard input or output that cannot be used: the reason on standard
// error, in this C library's words, and exit status 1.
std::string failed(const char *what, int cause)
{
    return std::string("echo20: ") + what + ": " + std::strerror(cause) + "\n";
}

RunCase broken_stream(const char *name, Run run, std::string out, std::string err)
{
    return {name, std::move(run), std::move(out), std::move(err), "exit 1"};
}

INSTANTIATE_TEST_SUITE_P(
    Streams, Runs,
    testing::Values(
        broken_stream("EchoToFullDevice",
                      {.input = Piped{numbered_lines(20)}, .output = ToFullDevice{}}, "",
                      failed("write error", ENOSPC)),
        broken_stream("NoticeToFullDevice", {.output = ToFullDevice{}}, "",
                      failed("write error", ENOSPC)),
        broken_stream("EchoToClosedOutput",
                      {.input = Piped{numbered_lines(20)}, .output = OutputClosed{}}, "",
                      failed("write error", EBADF)),
        broken_stream("DirectoryAsInput", {.input = FromFile{"/"}}, notice_line,
                      failed("read error", EISDIR)),
        broken_stream("ClosedInput", {.input = InputClosed{}}, notice_line,
                      failed("read error", EBADF)),
        broken_stream("EchoToHungUpTerminal",
                      {.input = Piped{numbered_lines(20)}, .output = ToHungUpTerminal{}}, "",
                      failed("write error", EIO)),
        broken_stream("NonBlockingInputRunsDry", {.input = PipedNonBlocking{numbered_lines(2)}},
                      notice_line, failed("read error", EAGAIN)),
        // The failure does not come back on a second read, so its
        // cause is not seen, and none is named.
        broken_stream("InputResetByPeer", {.input = FromResetSocket{}}, notice_line,
                      "echo20: read error\n"),
        broken_stream("DirectoryAsInputAndFullDevice",
                      {.input = FromFile{"/"}, .output = ToFullDevice{}}, "",
                      failed("write error", ENOSPC) + failed("read error", EISDIR)),
        // As in echo20 | true: the echo ends the program as it would cat.
        RunCase{"EchoToPipeWithoutReader",
                {.input = Piped{numbered_lines(20)}, .output = ToPipeWithoutReader{}},
                "",
                "",
                "signal PIPE"},
        // Under a parent that ignores SIGPIPE and passes that on.
        broken_stream("EchoToPipeWithoutReaderSigpipeIgnored",
                      {.input = Piped{numbered_lines(20)},
                       .output = ToPipeWithoutReader{.sigpipe_ignored = true}},
                      "", failed("write error", EPIPE))),
    case_name<RunCase>);

} // namespace
