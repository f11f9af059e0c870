// Runs echo20 as a child process, the way a shell would, and collects what
// it wrote and how it ended. The program is the build's, or the one that
// the build was configured to test (ECHO20_TEST_PROGRAM, such as an
// installed /usr/bin/echo20); a program built for another processor runs
// through the emulator that the build was configured with.
//
// A run says what standard input is and what standard output is, one
// choice each; standard error is always a pipe, read whole. Every member of
// these has a default, so that a case names only what it sets, and no
// compiler warns of the members that it leaves out: Clang's
// -Wmissing-designated-field-initializers asks for an initializer even
// where the default constructor gives the same value, which clang-tidy's
// readability-redundant-member-init calls redundant, so that check is off
// from here to the end of Run.
#ifndef ECHO20_TESTS_HARNESS_H
#define ECHO20_TESTS_HARNESS_H

#include "inputs.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <variant>
#include <vector>

// NOLINTBEGIN(readability-redundant-member-init)
// Standard input, one of:
// a pipe, with the text written to it, then the endless text again and
// again if there is one; its write end closed once all is written, unless
// held open until the child ends;
struct Piped {
    std::string text{};
    std::string endless{};
    bool held_open = false;
};
// a pipe marked O_NONBLOCK, holding the text before the start, its write
// end held open;
struct PipedNonBlocking {
    std::string text{};
};
// a file, opened for reading;
struct FromFile {
    std::string path{};
};
// a socket whose peer has reset the connection;
struct FromResetSocket {};
// descriptor 0 closed.
struct InputClosed {};
using Input = std::variant<Piped, PipedNonBlocking, FromFile, FromResetSocket, InputClosed>;

// Standard output, one of:
// a pipe, read whole;
struct ToPipe {};
// a file, opened for reading and writing, as by the shell's 1<>;
struct ToReadWriteFile {
    std::string path{};
};
// the device on which every write fails with ENOSPC, /dev/full, which
// POSIX does not define, and which macOS and the BSDs lack;
struct ToFullDevice {};
// a pseudo-terminal whose master side is closed;
struct ToHungUpTerminal {};
// a pipe whose read end is closed, as in echo20 | true, with SIGPIPE at its
// default action, or ignored, as a parent may leave it for its children;
struct ToPipeWithoutReader {
    bool sigpipe_ignored = false;
};
// descriptor 1 closed.
struct OutputClosed {};
using Output = std::variant<ToPipe, ToReadWriteFile, ToFullDevice, ToHungUpTerminal,
                            ToPipeWithoutReader, OutputClosed>;

struct Run {
    Input input{};
    Output output{};
    std::vector<std::string> args{};
};
// NOLINTEND(readability-redundant-member-init)

// What a run wrote, and how it ended: "exit N", "signal NAME" or "timed
// out", one readable value to compare.
struct Outcome {
    std::string out;
    std::string err;
    std::string ending;
};

// A descriptor that closes itself.
class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd &&other) noexcept : fd_(other.release()) {}
    Fd &operator=(Fd &&other) noexcept;
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd() { reset(); }

    int get() const { return fd_; }
    int release();
    void reset();

  private:
    int fd_ = -1;
};

class Child {
  public:
    explicit Child(const Run &run);
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;
    ~Child();

    // Blocks until the bytes are in the pipe.
    void feed(std::string_view bytes);
    // True once the child has taken everything fed so far out of the pipe.
    bool wait_until_input_taken();
    void send_signal(int signo);
    // Writes the rest of the run's input, reads both outputs to their end and
    // reaps the child; a child still running after a generous limit is killed.
    Outcome finish();

  private:
    // The run's input where it is a pipe that finish() writes to.
    std::optional<Piped> piped_;
    pid_t pid_ = -1;
    Fd in_;
    Fd out_;
    Fd err_;
};

// Thrown where this system cannot make a stream that a run asks for (a
// pseudo-terminal or /dev/full, where there is none): the test is skipped,
// not failed.
struct Unavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Outcome run_echo20(const Run &run);

// The shape that most cases share: one run, then what it wrote on standard
// output and standard error and how it ended, each compared whole. Each
// group of cases is a table of its own, instantiated where its behaviour is
// tested.
struct RunCase {
    const char *name;
    Run run;
    std::string out;
    std::string err;
    std::string ending; // as Outcome's
};

// A failed case is named by its name, not by its bytes.
void PrintTo(const RunCase &run_case, std::ostream *os);

class Runs : public testing::TestWithParam<RunCase> {};

// Each case of a table is named by its name.
template <class Case> std::string case_name(const testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

// What the cases of several groups expect.
inline const std::string exit_zero = "exit 0";
inline const std::string notice_line = "  ACTIVATED END = \n";
// What numbered_lines(20) gives.
inline const std::string echo_of_one_to_twenty =
    "   1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20\n\n";

#endif
