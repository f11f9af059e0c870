// How echo20 fails: a field it cannot convert, a signal while it waits for
// input, and standard input or output that cannot be used.
#include "run_program.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string conversion_report = "fmt: read unexpected character\n"
                                      "apparent state: unit 5 (unnamed)\n"
                                      "last format: (40I2)\n"
                                      "lately reading sequential formatted external IO\n";

struct BadInput {
    const char *name;
    std::string input;
};

class ConversionError : public testing::TestWithParam<BadInput> {};

TEST_P(ConversionError, ReportsAndAbortsWithNothingOnStandardOutput)
{
    const Outcome result = run_echo20({.input = GetParam().input});
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, conversion_report);
    EXPECT_EQ(result.ending(), "signal ABRT");
}

std::string good_lines(int count)
{
    std::string text;
    for (int k = 1; k <= count; ++k)
        text += std::to_string(k) + "\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ConversionError,
    testing::Values(BadInput{"Letters", "ab\n"}, BadInput{"LetterAfterDigit", "1a\n"},
                    BadInput{"LetterAfterBlank", " a\n"}, BadInput{"SignAfterDigit", "5-\n"},
                    BadInput{"TwoMinuses", "--\n"}, BadInput{"PlusThenMinus", "+-\n"},
                    BadInput{"TabFirst", "\t1\n"}, BadInput{"LetterThenNewline", "a\n"},
                    BadInput{"CarriageReturn", "5\r\n"},
                    BadInput{"NulByte", std::string("\0\n", 2)}, BadInput{"HighByte", "\x80\n"},
                    BadInput{"TwentiethLine", good_lines(19) + "x1\n"},
                    BadInput{"AfterWhichInputEnds", "7\n1a"}),
    [](const testing::TestParamInfo<BadInput> &info) { return info.param.name; });

struct SignalCase {
    const char *name;
    int signo;
    std::string message;
    std::string ending;
};

class WhileWaiting : public testing::TestWithParam<SignalCase> {};

TEST_P(WhileWaiting, SignalEndsTheRunAsLibf2cHandlesIt)
{
    Child child({.hold_input_open = true});
    // Once the first line has left the pipe, libf2c's start-up is over and its
    // handlers are in place; the program then waits for the second line.
    child.feed("1\n");
    ASSERT_TRUE(child.wait_until_input_taken());
    child.send_signal(GetParam().signo);
    const Outcome result = child.finish();
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, GetParam().message);
    EXPECT_EQ(result.ending(), GetParam().ending);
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
    [](const testing::TestParamInfo<SignalCase> &info) { return info.param.name; });

struct StreamCase {
    const char *name;
    Run run;
    std::string out;
    std::string err;
};

class BrokenStream : public testing::TestWithParam<StreamCase> {};

TEST_P(BrokenStream, IsReportedWithExitStatusOne)
{
    const Outcome result = run_echo20(GetParam().run);
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.err, GetParam().err);
    EXPECT_EQ(result.ending(), "exit 1");
}

INSTANTIATE_TEST_SUITE_P(
    Streams, BrokenStream,
    testing::Values(
        StreamCase{"EchoToFullDevice",
                   {.input = good_lines(20), .output_path = "/dev/full"},
                   "",
                   "echo20: write error: No space left on device\n"},
        StreamCase{"NoticeToFullDevice",
                   {.input = "", .output_path = "/dev/full"},
                   "",
                   "echo20: write error: No space left on device\n"},
        StreamCase{"EchoToClosedOutput",
                   {.input = good_lines(20), .close_output = true},
                   "",
                   "echo20: write error: Bad file descriptor\n"},
        StreamCase{"DirectoryAsInput",
                   {.input_path = "/"},
                   notice_line,
                   "echo20: read error: Is a directory\n"},
        StreamCase{"ClosedInput",
                   {.close_input = true},
                   notice_line,
                   "echo20: read error: Bad file descriptor\n"},
        StreamCase{"EchoToHungUpTerminal",
                   {.input = good_lines(20), .output_to_hung_up_terminal = true},
                   "",
                   "echo20: write error: Input/output error\n"},
        StreamCase{"NonBlockingInputRunsDry",
                   {.input = good_lines(2), .hold_input_open = true, .nonblocking_input = true},
                   notice_line,
                   "echo20: read error: Resource temporarily unavailable\n"},
        // The failure does not come back on a second read, so its
        // cause is unknown.
        StreamCase{"InputResetByPeer",
                   {.input_reset_by_peer = true},
                   notice_line,
                   "echo20: read error: Input/output error\n"},
        StreamCase{"DirectoryAsInputAndFullDevice",
                   {.input_path = "/", .output_path = "/dev/full"},
                   "",
                   "echo20: write error: No space left on device\n"
                   "echo20: read error: Is a directory\n"}),
    [](const testing::TestParamInfo<StreamCase> &info) { return info.param.name; });

} // namespace
