// Starting a program as a shell would, for the tests and the benchmark
// alike: its standard streams as the caller gives them, every signal at its
// default action, none blocked; writing to it; reaping it; and the
// temporary files that it is given.
#ifndef ECHO20_LAUNCH_LAUNCH_H
#define ECHO20_LAUNCH_LAUNCH_H

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// The caller's descriptors that become the child's standard input, output
// and error; -1 leaves that one closed in the child.
struct ChildStreams {
    int in = -1;
    int out = -1;
    int err = -1;
};

// Starts words[0], found through PATH as a shell finds it, with the rest as
// its arguments. SIGPIPE stays ignored in the child when sigpipe_ignored,
// as under a parent that ignores it and passes that on; the caller must
// then ignore it too. Throws std::system_error when the program cannot be
// started.
pid_t launch(const std::vector<std::string> &words, ChildStreams streams,
             bool sigpipe_ignored = false);

// Waits for the child to end and gives its wait status.
int reap(pid_t pid);

// Writes all of `bytes`, going on after a signal; false, with errno set, if
// a write fails.
bool write_all(int fd, std::string_view bytes);

// Marks fd to be closed on exec; false, with errno set, if it cannot.
bool close_on_exec(int fd);

// Makes a pipe whose two ends are closed on exec; false, with errno set, if
// it cannot.
bool pipe_closed_on_exec(int fds[2]);

// Makes a new file, open for reading and writing and closed on exec, in
// TMPDIR (or /tmp when that is unset or empty), named from `stem`; gives
// its descriptor, and its name in `path`. Throws std::system_error when it
// cannot.
int make_temporary_file(const char *stem, std::string &path);

#endif
