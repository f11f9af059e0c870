// Runs echo20 as a child process, the way a shell would, and collects what
// it wrote and how it ended. The program is the one named by the
// environment variable ECHO20_PROGRAM, such as an installed /usr/bin/echo20,
// or else the one in the build tree; a program built for another processor
// runs through the emulator that the build was configured with.
#ifndef ECHO20_TESTS_RUN_PROGRAM_H
#define ECHO20_TESTS_RUN_PROGRAM_H

#include "numbered_lines.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

struct Run {
    std::string input;                      // written to a pipe on standard input
    std::string endless;                    // then written again and again, if not empty
    bool hold_input_open = false;           // keep the pipe open until the child ends
    std::optional<std::string> input_path;  // standard input from this file instead
    std::optional<std::string> output_path; // standard output to this file instead
    bool output_read_write = false;         // output_path opened for reading too, as by 1<>
    bool close_input = false;               // start with descriptor 0 closed
    bool close_output = false;              // start with descriptor 1 closed
    bool nonblocking_input = false;         // the pipe O_NONBLOCK, the input in it before the start
    bool input_reset_by_peer = false;       // a socket whose peer has reset the connection
    bool output_to_hung_up_terminal = false; // a pseudo-terminal whose master side is closed
    std::vector<std::string> args;
};

struct Outcome {
    std::string out;
    std::string err;
    std::optional<int> exit_status;
    std::optional<int> signal;
    bool timed_out = false;

    // "exit N", "signal NAME" or "timed out": one readable value to compare.
    std::string ending() const;
};

std::ostream &operator<<(std::ostream &os, const Outcome &outcome);

class Child {
  public:
    explicit Child(Run run);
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
    void start(int in[2], int out[2], int err[2], int &child_in, int &child_out);

    Run run_;
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int err_ = -1;
};

Outcome run_echo20(Run run);

inline const std::string notice_line = "  ACTIVATED END = \n";

// What numbered_lines(20) gives.
inline const std::string echo_of_one_to_twenty =
    "   1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20\n\n";

#endif
