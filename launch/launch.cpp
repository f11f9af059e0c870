// Starting the program under test as a shell would, writing to it and
// reaping it, and the pipes and temporary files that a run is given: what
// launch.h declares, for the tests and the benchmark alike.
#include "launch.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

// POSIX has the application declare it; not every C library's unistd.h does.
extern "C" char **environ; // NOLINT(readability-redundant-declaration): glibc has one

pid_t launch(const std::vector<std::string> &words, ChildStreams streams, bool sigpipe_ignored)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int targets[] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
    const int sources[] = {streams.in, streams.out, streams.err};
    for (int k = 0; k < 3; ++k) {
        if (sources[k] == -1)
            posix_spawn_file_actions_addclose(&actions, targets[k]);
        else
            posix_spawn_file_actions_adddup2(&actions, sources[k], targets[k]);
    }

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t to_default;
    sigfillset(&to_default);
    // Ignored signals stay ignored across exec, so leaving SIGPIPE out of the reset set passes the
    // caller's own setting on.
    if (sigpipe_ignored)
        sigdelset(&to_default, SIGPIPE);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &to_default);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char *> argv;
    argv.reserve(words.size() + 1);
    // The pointers borrow from words, which outlives the spawn call; words must hold at least the
    // program name.
    for (const std::string &word : words)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // The error number is the return value, not errno.
    const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "cannot run " + words.front());
    return pid;
}

int reap(pid_t pid)
{
    int status = 0;
    // A signal handler can interrupt the wait, so EINTR retries; a pid already reaped throws.
    while (waitpid(pid, &status, 0) == -1)
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "waitpid");
    return status;
}

bool write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n == -1 && errno == EINTR)
            continue;
        if (n == -1)
            return false;
        // A pipe may take only part: if 2 of 5 bytes go out, the next pass writes the other 3.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool close_on_exec(int fd)
{
    const int flags = fcntl(fd, F_GETFD);
    return flags != -1 && fcntl(fd, F_SETFD, flags | FD_CLOEXEC) != -1;
}

// One way on every C library, pipe2 or not: another thread's exec between
// pipe and fcntl would take the ends with it, and the tests and the
// benchmark start no such thread.
bool pipe_closed_on_exec(int fds[2])
{
    if (pipe(fds) == -1)
        return false;
    if (close_on_exec(fds[0]) && close_on_exec(fds[1]))
        return true;
    const int error = errno;
    close(fds[0]);
    close(fds[1]);
    errno = error;
    return false;
}

int make_temporary_file(const char *stem, std::string &path)
{
    const char *dir = std::getenv("TMPDIR");
    path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/" + stem + ".XXXXXX";
    const int fd = mkostemp(path.data(), O_CLOEXEC);
    if (fd == -1)
        throw std::system_error(errno, std::generic_category(), "mkostemp " + path);
    return fd;
}
