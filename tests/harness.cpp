#include "harness.h"
#include "emulator.h"
#include "launch.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

#ifndef ECHO20_PATH
#error "ECHO20_PATH must name the program under test"
#endif

namespace {

constexpr auto run_limit = std::chrono::seconds(60);

[[noreturn]] void fail(const std::string &what)
{
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Writing to a child that has stopped reading must give EPIPE, not kill us;
// descriptors 0 to 2 must be taken, or a pipe could land on one of them;
// and the program aborts on purpose in many tests, which must leave no core
// files, so the limit that the children inherit is 0.
void prepare_parent()
{
    static const bool done = [] {
        std::signal(SIGPIPE, SIG_IGN);
        for (int fd = 0; fd <= 2; ++fd)
            if (fcntl(fd, F_GETFD) == -1 && open("/dev/null", O_RDWR) == -1)
                fail("open /dev/null");
        const rlimit no_core{0, 0};
        if (setrlimit(RLIMIT_CORE, &no_core) == -1)
            fail("setrlimit RLIMIT_CORE");
        return true;
    }();
    (void)done;
}

// The name of a signal that can end a child, as kill -l gives it, or its
// number: the C libraries have no portable table of them.
std::string signal_name(int signo)
{
    static constexpr std::pair<int, const char *> names[] = {
        {SIGABRT, "ABRT"}, {SIGALRM, "ALRM"}, {SIGBUS, "BUS"},   {SIGFPE, "FPE"},
        {SIGHUP, "HUP"},   {SIGILL, "ILL"},   {SIGINT, "INT"},   {SIGKILL, "KILL"},
        {SIGPIPE, "PIPE"}, {SIGQUIT, "QUIT"}, {SIGSEGV, "SEGV"}, {SIGSYS, "SYS"},
        {SIGTERM, "TERM"}, {SIGTRAP, "TRAP"}, {SIGUSR1, "USR1"}, {SIGUSR2, "USR2"},
        {SIGXCPU, "XCPU"}, {SIGXFSZ, "XFSZ"}};
    for (const auto &[number, name] : names)
        if (number == signo)
            return name;
    return std::to_string(signo);
}

struct Pipe {
    Fd read;
    Fd write;
};

Pipe make_pipe()
{
    int fds[2];
    if (!pipe_closed_on_exec(fds))
        fail("pipe");
    return {Fd(fds[0]), Fd(fds[1])};
}

Fd open_file(const std::string &path, int flags)
{
    Fd fd(open(path.c_str(), flags | O_CLOEXEC));
    if (fd.get() == -1)
        fail("open " + path);
    return fd;
}

void set_nonblocking(int fd)
{
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) == -1)
        fail("fcntl O_NONBLOCK");
}

void write_fully(int fd, std::string_view bytes)
{
    if (!write_all(fd, bytes))
        fail("write to child");
}

// A stream socket whose peer closed with data unread: the first read fails
// with ECONNRESET, and every later read finds the end of the stream.
Fd socket_reset_by_peer()
{
    int ends[2];
    // Marked close-on-exec afterwards, as the terminal below is: not every C
    // library has SOCK_CLOEXEC, and the tests start no other thread.
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) == -1)
        fail("socketpair");
    Fd peer(ends[0]);
    Fd ours(ends[1]);
    if (!close_on_exec(peer.get()) || !close_on_exec(ours.get()))
        fail("fcntl FD_CLOEXEC");
    if (write(ours.get(), "x", 1) != 1)
        fail("write to socket");
    peer.reset();
    return ours;
}

// The terminal side of a pseudo-terminal whose other side is gone, as after
// a dropped ssh session: every write to it fails with EIO.
Fd hung_up_terminal()
{
    // Not every posix_openpt takes O_CLOEXEC. Without pseudo-terminals, as in
    // a chroot without /dev/pts, there is no terminal to hang up.
    Fd master(posix_openpt(O_RDWR | O_NOCTTY));
    if (master.get() == -1 && (errno == ENODEV || errno == ENOENT))
        throw Unavailable(std::string("this system has no pseudo-terminals: posix_openpt: ") +
                          std::strerror(errno));
    if (master.get() == -1 || !close_on_exec(master.get()))
        fail("posix_openpt");
    char name[128];
    if (grantpt(master.get()) == -1 || unlockpt(master.get()) == -1 ||
        ptsname_r(master.get(), name, sizeof name) != 0)
        fail("pseudo-terminal");
    return open_file(name, O_RDWR | O_NOCTTY);
}

// What the child gets as a stream and the end that stays with us, if any:
// one function for each choice of standard input and of standard output.
// What is written to our end, and when it is closed, the run's input says.
struct Ends {
    Fd child;
    Fd ours;
};

Ends ends_of(const Piped &)
{
    Pipe pipe = make_pipe();
    return {std::move(pipe.read), std::move(pipe.write)};
}

Ends ends_of(const PipedNonBlocking &piped)
{
    Pipe pipe = make_pipe();
    set_nonblocking(pipe.read.get());
    write_fully(pipe.write.get(), piped.text);
    return {std::move(pipe.read), std::move(pipe.write)};
}

Ends ends_of(const FromFile &file)
{
    return {open_file(file.path, O_RDONLY), Fd()};
}

Ends ends_of(const FromResetSocket &)
{
    return {socket_reset_by_peer(), Fd()};
}

Ends ends_of(const InputClosed &)
{
    return {};
}

Ends ends_of(const ToPipe &)
{
    Pipe pipe = make_pipe();
    return {std::move(pipe.write), std::move(pipe.read)};
}

Ends ends_of(const ToReadWriteFile &file)
{
    return {open_file(file.path, O_RDWR), Fd()};
}

Ends ends_of(const ToFullDevice &)
{
    const char *full = "/dev/full";
    Fd fd(open(full, O_WRONLY | O_CLOEXEC));
    if (fd.get() == -1 && errno == ENOENT)
        throw Unavailable(std::string("this system has no ") + full +
                          ": open: " + std::strerror(errno));
    if (fd.get() == -1)
        fail(std::string("open ") + full);
    return {std::move(fd), Fd()};
}

Ends ends_of(const ToHungUpTerminal &)
{
    return {hung_up_terminal(), Fd()};
}

// The read end is closed as the pipe goes.
Ends ends_of(const ToPipeWithoutReader &)
{
    return {make_pipe().write, Fd()};
}

Ends ends_of(const OutputClosed &)
{
    return {};
}

template <class Choice> Ends ends_of_choice(const Choice &choice)
{
    return std::visit([](const auto &alternative) { return ends_of(alternative); }, choice);
}

// The program under test, as described in harness.h, through the emulator
// where there is one.
std::vector<std::string> program_words(const std::vector<std::string> &args)
{
    std::vector<std::string> words(std::begin(emulator), std::end(emulator));
    words.emplace_back(ECHO20_PATH);
    words.insert(words.end(), args.begin(), args.end());
    return words;
}

// qemu-user adds a line of its own to standard error when the program it
// runs dies of SIGABRT: where that line starts, when err ends with it.
std::optional<size_t> emulator_abort_line(const std::string &err)
{
    const std::string prefix = "qemu: uncaught target signal 6 (Aborted) - ";
    const size_t start = err.rfind(prefix);
    if (start == std::string::npos || (start != 0 && err[start - 1] != '\n'))
        return std::nullopt;
    const std::string rest = err.substr(start + prefix.size());
    if (rest != "core dumped\n" && rest != "no core\n")
        return std::nullopt;
    return start;
}

} // namespace

Fd &Fd::operator=(Fd &&other) noexcept
{
    if (this != &other) {
        reset();
        fd_ = other.release();
    }
    return *this;
}

int Fd::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void Fd::reset()
{
    if (fd_ != -1)
        close(fd_);
    fd_ = -1;
}

Child::Child(const Run &run)
{
    prepare_parent();
    Ends in = ends_of_choice(run.input);
    Ends out = ends_of_choice(run.output);
    Pipe err = make_pipe();
    const auto *without_reader = std::get_if<ToPipeWithoutReader>(&run.output);
    pid_ = launch(program_words(run.args), {in.child.get(), out.child.get(), err.write.get()},
                  without_reader != nullptr && without_reader->sigpipe_ignored);
    in_ = std::move(in.ours);
    if (const auto *piped = std::get_if<Piped>(&run.input))
        piped_ = *piped;
    out_ = std::move(out.ours);
    err_ = std::move(err.read);
}

Child::~Child()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void Child::feed(std::string_view bytes)
{
    write_fully(in_.get(), bytes);
}

bool Child::wait_until_input_taken()
{
    const auto deadline = std::chrono::steady_clock::now() + run_limit;
    while (std::chrono::steady_clock::now() < deadline) {
        int pending = 0;
        if (ioctl(in_.get(), FIONREAD, &pending) == -1)
            fail("FIONREAD");
        if (pending == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void Child::send_signal(int signo)
{
    if (kill(pid_, signo) == -1)
        fail("kill");
}

Outcome Child::finish()
{
    Outcome outcome;
    // Only a pipe is written to; a non-blocking one holds its text already,
    // and its write end stays open until the child ends.
    const std::string_view pending = piped_ ? std::string_view(piped_->text) : std::string_view();
    const std::string endless =
        piped_ && !piped_->endless.empty() ? endless_block(piped_->endless) : "";
    const bool held_open = !piped_ || piped_->held_open;
    size_t sent = 0;
    bool timed_out = false;

    if (in_.get() != -1)
        set_nonblocking(in_.get());
    if (pending.empty() && endless.empty() && !held_open)
        in_.reset();

    const auto deadline = std::chrono::steady_clock::now() + run_limit;
    char buffer[65536];
    while (out_.get() != -1 || err_.get() != -1) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timed_out = true;
            kill(pid_, SIGKILL);
            break;
        }
        pollfd fds[3];
        nfds_t count = 0;
        const bool writing = in_.get() != -1 && (sent < pending.size() || !endless.empty());
        if (writing)
            fds[count++] = {in_.get(), POLLOUT, 0};
        if (out_.get() != -1)
            fds[count++] = {out_.get(), POLLIN, 0};
        if (err_.get() != -1)
            fds[count++] = {err_.get(), POLLIN, 0};
        if (poll(fds, count, static_cast<int>(left.count())) == -1) {
            if (errno == EINTR)
                continue;
            fail("poll");
        }
        for (nfds_t k = 0; k < count; ++k) {
            if (fds[k].revents == 0)
                continue;
            if (fds[k].fd == in_.get()) {
                const bool from_input = sent < pending.size();
                const char *data = from_input ? pending.data() + sent : endless.data();
                const size_t size = from_input ? pending.size() - sent : endless.size();
                const ssize_t n = write(in_.get(), data, size);
                if (n > 0 && from_input)
                    sent += static_cast<size_t>(n);
                const bool child_stopped_reading = n == -1 && errno != EAGAIN && errno != EINTR;
                const bool all_sent = sent == pending.size() && endless.empty() && !held_open;
                if (child_stopped_reading || all_sent)
                    in_.reset();
                continue;
            }
            Fd &fd = fds[k].fd == out_.get() ? out_ : err_;
            std::string &sink = fds[k].fd == out_.get() ? outcome.out : outcome.err;
            const ssize_t n = read(fd.get(), buffer, sizeof buffer);
            if (n > 0)
                sink.append(buffer, static_cast<size_t>(n));
            else if (n == 0 || (errno != EINTR && errno != EAGAIN))
                fd.reset();
        }
    }
    in_.reset();

    const int status = reap(pid_);
    pid_ = -1;
    if (timed_out)
        outcome.ending = "timed out";
    else if (WIFEXITED(status))
        outcome.ending = "exit " + std::to_string(WEXITSTATUS(status));
    else
        outcome.ending = "signal " + signal_name(WTERMSIG(status));
    // Under an emulator, its own line on an abort is dropped, and nothing else.
    if (std::size(emulator) > 0 && outcome.ending == "signal ABRT")
        if (const auto line = emulator_abort_line(outcome.err))
            outcome.err.erase(*line);
    return outcome;
}

Outcome run_echo20(const Run &run)
{
    return Child(run).finish();
}

void PrintTo(const RunCase &run_case, std::ostream *os)
{
    *os << run_case.name;
}

TEST_P(Runs, WriteWhatTheyShouldAndEndAsTheyShould)
{
    Outcome result;
    try {
        result = run_echo20(GetParam().run);
    } catch (const Unavailable &unavailable) {
        GTEST_SKIP() << unavailable.what();
    }
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.err, GetParam().err);
    EXPECT_EQ(result.ending, GetParam().ending);
}
