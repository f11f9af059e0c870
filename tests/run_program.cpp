/*
 * Starts the program under test as a child process with chosen standard streams, feeds it,
 * collects what it writes and tells how it ended. The Child constructor opens the descriptors,
 * forks and execs; finish() then moves input and both outputs through one poll loop and reaps the
 * child. Calls to feed(), wait_until_input_taken() and send_signal() belong between the two, while
 * the pipe and the process still exist. The members in_, out_, err_ and pid_ hold -1 once there is
 * nothing left to close or reap. Setup errors in the parent are thrown, while those after the fork
 * show as exit status 126 or 127.
 */
#include "run_program.h"
#include "emulator.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifndef ECHO20_PATH
#error "ECHO20_PATH must name the program under test"
#endif

namespace {

// Each wait takes its own deadline from this, so a test that calls wait_until_input_taken() and
// then finish() may use it twice.
constexpr auto run_limit = std::chrono::seconds(60);

// Reads errno, so it has to be called before anything else can change it.
[[noreturn]] void fail(const std::string &what)
{
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Writing to a child that has stopped reading must give EPIPE, not kill us;
// and descriptors 0 to 2 must be taken, or a pipe could land on one of them.
void prepare_parent()
{
    // The static runs this once per process; if it throws, the next Child tries again.
    static const bool done = [] {
        std::signal(SIGPIPE, SIG_IGN);
        // Going upwards matters: open returns the lowest free number, so once 0 and 1 are taken it
        // fills 2.
        for (int fd = 0; fd <= 2; ++fd)
            if (fcntl(fd, F_GETFD) == -1 && open("/dev/null", O_RDWR) == -1)
                fail("open /dev/null");
        return true;
    }();
    (void)done;
}

void make_pipe(int fds[2])
{
    // Close-on-exec keeps the child from holding the write end of its own input, which would stop
    // it from ever seeing the end.
    if (pipe2(fds, O_CLOEXEC) == -1)
        fail("pipe2");
}

void close_fd(int &fd)
{
    if (fd != -1)
        close(fd);
    fd = -1;
}

// A stream socket whose peer closed with data unread: the first read fails
// with ECONNRESET, and every later read finds the end of the stream.
int socket_reset_by_peer()
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == -1)
        fail("socketpair");
    if (write(ends[1], "x", 1) != 1)
        fail("write to socket");
    close(ends[0]);
    return ends[1];
}

// The terminal side of a pseudo-terminal whose other side is gone, as after
// a dropped ssh session: every write to it fails with EIO.
int hung_up_terminal()
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master == -1)
        fail("posix_openpt");
    char name[128];
    if (grantpt(master) == -1 || unlockpt(master) == -1 ||
        ptsname_r(master, name, sizeof name) != 0)
        fail("pseudo-terminal");
    // Opened while the master still exists, and closed off only afterwards; O_NOCTTY keeps it from
    // becoming our controlling terminal.
    const int terminal = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal == -1)
        fail(std::string("open ") + name);
    close(master);
    return terminal;
}

// Resumes after a short write and gives up silently on an error, since the forked child has
// nowhere left to report one.
void write_all(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = write(fd, text.data(), text.size());
        if (n <= 0)
            return;
        text.remove_prefix(static_cast<size_t>(n));
    }
}

// Only async-signal-safe calls between fork and exec. A failed exec writes
// one line that says why, where a test shows the child's standard error.
[[noreturn]] void exec_child(char *const argv[], int in, int out, int err, bool close_in,
                             bool close_out, const char *exec_failed)
{
    // An ignored signal stays ignored across exec, and prepare_parent() ignores SIGPIPE, so
    // without this reset the program would see EPIPE where it should be killed.
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    for (int signo = 1; signo < NSIG; ++signo)
        sigaction(signo, &dfl, nullptr);
    // The signal mask survives exec as well.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // The program aborts on purpose in many tests: leave no core files.
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);

    // The sources all lie above 2, thanks to prepare_parent(), so no dup2 overwrites the source of
    // a later one. The copies lose close-on-exec and so survive execv.
    if ((in != -1 && dup2(in, 0) == -1) || (out != -1 && dup2(out, 1) == -1) || dup2(err, 2) == -1)
        _exit(126);
    // With no descriptor passed in, the child would otherwise keep the one inherited from the
    // tests.
    if (close_in)
        close(0);
    if (close_out)
        close(1);
    execv(argv[0], argv);
    write_all(2, exec_failed);
    write_all(2, strerrordesc_np(errno)); // a table lookup: no locale, no lock
    write_all(2, "\n");
    _exit(127);
}

// qemu-user adds a line of its own to standard error when the program it
// runs dies of SIGABRT: where that line starts, when err ends with it.
std::optional<size_t> emulator_abort_line(const std::string &err)
{
    const std::string prefix = "qemu: uncaught target signal 6 (Aborted) - ";
    // The last match counts, and it must begin a line: after "x\n" the result is 2, but after "x"
    // alone there is none.
    const size_t start = err.rfind(prefix);
    if (start == std::string::npos || (start != 0 && err[start - 1] != '\n'))
        return std::nullopt;
    const std::string rest = err.substr(start + prefix.size());
    if (rest != "core dumped\n" && rest != "no core\n")
        return std::nullopt;
    return start;
}

} // namespace

std::string Outcome::ending() const
{
    // Tested first, because a child that exits just before the kill has an exit status too.
    if (timed_out)
        return "timed out";
    if (signal)
        return std::string("signal ") + sigabbrev_np(*signal);
    if (exit_status)
        return "exit " + std::to_string(*exit_status);
    return "not reaped";
}

std::ostream &operator<<(std::ostream &os, const Outcome &outcome)
{
    return os << outcome.ending() << ", stdout " << testing::PrintToString(outcome.out)
              << ", stderr " << testing::PrintToString(outcome.err);
}

namespace {

// execv does not search PATH, and the child may not: look here, as a shell would.
std::string in_path(const std::string &name)
{
    const char *path = std::getenv("PATH");
    // A name with a slash is already a path. A name found nowhere is also returned unchanged, so
    // that execv fails and the child reports why.
    if (name.find('/') != std::string::npos || path == nullptr)
        return name;
    std::string_view dirs = path;
    while (true) {
        const size_t colon = dirs.find(':');
        // An empty entry means the current directory: "/a::/b" tries /a, then ".", then /b.
        const std::string dir(dirs.substr(0, colon));
        std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (colon == std::string_view::npos)
            return name;
        dirs.remove_prefix(colon + 1);
    }
}

// The program under test, as described in run_program.h.
std::string program_under_test()
{
    const char *program = std::getenv("ECHO20_PROGRAM");
    // An empty variable counts as unset.
    return program != nullptr && *program != '\0' ? program : ECHO20_PATH;
}

} // namespace

Child::Child(Run run) : run_(std::move(run))
{
    prepare_parent();

    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    int child_in = -1;
    int child_out = -1;
    try {
        start(in, out, err, child_in, child_out);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the cleanup is here. One
        // descriptor can appear under two names, such as in[0] and child_in; the set closes it
        // once.
        const std::set<int> opened{in[0],  in[1],  out[0],   out[1],
                                   err[0], err[1], child_in, child_out};
        for (const int fd : opened)
            if (fd != -1)
                close(fd);
        in_ = out_ = err_ = -1;
        throw;
    }
}

// Descriptors are stored in the caller's variables as soon as they are opened, so that the caller
// can close them if a later step throws.
void Child::start(int in[2], int out[2], int err[2], int &child_in, int &child_out)
{
    if (run_.input_path) {
        child_in = open(run_.input_path->c_str(), O_RDONLY | O_CLOEXEC);
        if (child_in == -1)
            fail("open " + *run_.input_path);
    } else if (run_.input_reset_by_peer) {
        child_in = socket_reset_by_peer();
    } else if (!run_.close_input) {
        make_pipe(in);
        child_in = in[0];
        in_ = in[1];
        if (run_.nonblocking_input) {
            // The flag belongs to the open pipe end, which dup2 shares, so the child's descriptor
            // 0 has it too; our write end still blocks.
            if (fcntl(child_in, F_SETFL, fcntl(child_in, F_GETFL) | O_NONBLOCK) == -1)
                fail("fcntl O_NONBLOCK");
            // Nothing reads yet, so the text must fit in the pipe. It is cleared afterwards, or
            // finish() would send it again.
            feed(run_.input);
            run_.input.clear();
        }
    }
    if (run_.output_to_hung_up_terminal) {
        child_out = hung_up_terminal();
    } else if (run_.output_path) {
        child_out = open(run_.output_path->c_str(),
                         (run_.output_read_write ? O_RDWR : O_WRONLY) | O_CLOEXEC);
        if (child_out == -1)
            fail("open " + *run_.output_path);
    } else if (!run_.close_output) {
        make_pipe(out);
        child_out = out[1];
        out_ = out[0];
    }
    make_pipe(err);
    err_ = err[0];

    std::vector<std::string> words(std::begin(emulator), std::end(emulator));
    words.push_back(program_under_test());
    // Only the first word is executed, so only it is looked up: the emulator if there is one, else
    // the program.
    words.front() = in_path(words.front());
    words.insert(words.end(), run_.args.begin(), run_.args.end());
    const std::string exec_failed = "run_program: cannot run " + words.front() + ": ";
    // Built before the fork, as allocating is not allowed after it. The pointers lead into words,
    // which must not change from here on.
    std::vector<char *> argv;
    argv.reserve(words.size() + 1);
    for (auto &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ == -1)
        fail("fork");
    if (pid_ == 0)
        exec_child(argv.data(), child_in, child_out, err[1], run_.close_input, run_.close_output,
                   exec_failed.c_str());

    // If our copy of the child's output end stayed open, finish() would never read to the end of
    // that pipe.
    if (child_in != -1)
        close(child_in);
    child_in = -1;
    if (child_out != -1)
        close(child_out);
    child_out = -1;
    close(err[1]);
    err[1] = -1;
    // The parent's ends now belong to the members; the caller must not close them.
    in[1] = out[0] = err[0] = -1;
}

Child::~Child()
{
    // finish() sets pid_ to -1 after reaping, so this acts only on a child that was never
    // finished.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close_fd(in_);
    close_fd(out_);
    close_fd(err_);
}

void Child::feed(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = write(in_, bytes.data(), bytes.size());
        if (n == -1 && errno == EINTR)
            continue;
        if (n == -1)
            fail("write to child");
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

bool Child::wait_until_input_taken()
{
    const auto deadline = std::chrono::steady_clock::now() + run_limit;
    while (std::chrono::steady_clock::now() < deadline) {
        int pending = 0;
        // Counts the bytes still unread in the pipe; zero says that they were read, not that they
        // were processed.
        if (ioctl(in_, FIONREAD, &pending) == -1)
            fail("FIONREAD");
        if (pending == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void Child::send_signal(int signo)
{
    // Only valid before finish(): kill takes a pid of -1 to mean every process it may signal.
    if (kill(pid_, signo) == -1)
        fail("kill");
}

Outcome Child::finish()
{
    Outcome outcome;
    std::string pending = run_.input;
    std::string endless_block;
    // Whole copies up to at least 65536 bytes: "ab\n" is repeated 21846 times, giving 65538.
    if (!run_.endless.empty())
        while (endless_block.size() < 65536)
            endless_block += run_.endless;
    size_t sent = 0;

    // A blocking write of a long text could hang while the child itself waits for us to read its
    // output.
    if (in_ != -1)
        fcntl(in_, F_SETFL, fcntl(in_, F_GETFL) | O_NONBLOCK);
    // The loop polls the input only when there is something to write, so an empty input must be
    // closed here.
    if (in_ != -1 && pending.empty() && endless_block.empty() && !run_.hold_input_open)
        close_fd(in_);

    const auto deadline = std::chrono::steady_clock::now() + run_limit;
    char buffer[65536];
    while (out_ != -1 || err_ != -1) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Also keeps the timeout given to poll positive, as a negative one would wait forever.
        if (left.count() <= 0) {
            outcome.timed_out = true;
            kill(pid_, SIGKILL);
            break;
        }
        pollfd fds[3];
        nfds_t count = 0;
        // A held-open pipe with nothing left to send is not polled; it would be writable at once
        // each time and the loop would spin.
        const bool writing = in_ != -1 && (sent < pending.size() || !endless_block.empty());
        if (writing)
            fds[count++] = {in_, POLLOUT, 0};
        if (out_ != -1)
            fds[count++] = {out_, POLLIN, 0};
        if (err_ != -1)
            fds[count++] = {err_, POLLIN, 0};
        if (poll(fds, count, static_cast<int>(left.count())) == -1) {
            if (errno == EINTR)
                continue;
            fail("poll");
        }
        for (nfds_t k = 0; k < count; ++k) {
            // Any event counts, since the end of a stream may come as a hangup without POLLIN.
            if (fds[k].revents == 0)
                continue;
            if (fds[k].fd == in_) {
                // If 65536 of 100000 bytes fit, sent becomes 65536 and the next write offers the
                // other 34464; the endless block follows only after that.
                const bool from_input = sent < pending.size();
                const char *data = from_input ? pending.data() + sent : endless_block.data();
                const size_t size = from_input ? pending.size() - sent : endless_block.size();
                const ssize_t n = write(in_, data, size);
                if (n > 0 && from_input)
                    sent += static_cast<size_t>(n);
                // A full pipe or an interruption is tried again; any other error, such as EPIPE,
                // ends the writing without failing the run.
                const bool child_stopped_reading = n == -1 && errno != EAGAIN && errno != EINTR;
                const bool all_sent =
                    sent == pending.size() && endless_block.empty() && !run_.hold_input_open;
                if (child_stopped_reading || all_sent)
                    close_fd(in_);
                continue;
            }
            // Matched by number, because positions in fds shift as streams close.
            int &fd = fds[k].fd == out_ ? out_ : err_;
            std::string &sink = fds[k].fd == out_ ? outcome.out : outcome.err;
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0)
                sink.append(buffer, static_cast<size_t>(n));
            else if (n == 0 || (errno != EINTR && errno != EAGAIN))
                close_fd(fd);
        }
    }
    // Closed before the wait, so that a child still reading a held-open input sees its end and can
    // exit.
    close_fd(in_);

    int status = 0;
    while (waitpid(pid_, &status, 0) == -1)
        if (errno != EINTR)
            fail("waitpid");
    pid_ = -1;
    // After a timeout the signal is left unset, since the SIGKILL was ours.
    if (WIFEXITED(status))
        outcome.exit_status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status) && !outcome.timed_out)
        outcome.signal = WTERMSIG(status);
    // Under an emulator, its own line on an abort is dropped, and nothing else.
    if (std::size(emulator) > 0 && outcome.signal == SIGABRT)
        if (const auto line = emulator_abort_line(outcome.err))
            outcome.err.erase(*line);
    return outcome;
}

Outcome run_echo20(Run run)
{
    // If finish() throws, the temporary's destructor still kills and reaps the child.
    return Child(std::move(run)).finish();
}
