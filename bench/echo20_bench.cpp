// Runs the built echo20 as a child process, as a user would, and measures a
// whole run: start-up, twenty reads, one write and exit.
#include "inputs.h"
#include "launch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void die(const char *what)
{
    std::fprintf(stderr, "echo20_bench: %s: %s\n", what, std::strerror(errno));
    std::exit(1);
}

// An input file that disappears with the benchmark: unlinked as soon as it is open.
class InputFile {
  public:
    InputFile()
    {
        std::string name;
        fd_ = make_temporary_file("echo20_bench", name);
        unlink(name.c_str());
    }
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;
    ~InputFile() { close(fd_); }

    void append(const std::string &text)
    {
        if (!write_all(fd_, text))
            die("write");
        size_ += text.size();
    }
    // Every run starts reading from the beginning.
    int rewound() const
    {
        if (lseek(fd_, 0, SEEK_SET) == -1)
            die("lseek");
        return fd_;
    }
    size_t size() const { return size_; }

  private:
    int fd_ = -1;
    size_t size_ = 0;
};

// Standard input from `in`, standard output to /dev/null, standard error to
// `err`, or else the benchmark's own.
pid_t start(const std::vector<std::string> &words, int in, int err = STDERR_FILENO)
{
    static const int dev_null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (dev_null == -1)
        die("open /dev/null");
    try {
        return launch(words, {in, dev_null, err});
    } catch (const std::system_error &error) {
        std::fprintf(stderr, "echo20_bench: %s\n", error.what());
        std::exit(1);
    }
}

struct Ended {
    double seconds = 0;
    bool exited_zero = false;
};

bool exits_zero(pid_t pid)
{
    const int status = reap(pid);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// How the child started at `started` ended, once it has.
Ended ended(pid_t pid, Clock::time_point started)
{
    const bool exited_zero = exits_zero(pid);
    return {std::chrono::duration<double>(Clock::now() - started).count(), exited_zero};
}

Ended run_from_file(const char *path, const InputFile &input)
{
    const int in = input.rewound();
    const auto started = Clock::now();
    return ended(start({path}, in), started);
}

// Peak resident memory in MiB of one run of the program, or a negative value
// when the run failed.
double peak_rss_mib(const char *path, const InputFile &input)
{
    int fds[2];
    if (!pipe_closed_on_exec(fds))
        die("pipe");
    const pid_t pid = start({ECHO20_PEAK_RSS_PATH, path}, input.rewound(), fds[1]);
    close(fds[1]);
    std::string report;
    char buffer[256];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            report.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    if (!exits_zero(pid))
        return -1;
    return std::strtod(report.c_str(), nullptr) / 1024.0;
}

// Writes `lines` into a pipe on the child's standard input and then, if
// `endlessly`, keeps writing until the child has gone.
Ended run_from_pipe(const char *path, const std::string &lines, bool endlessly)
{
    static const std::string endless = endless_block("7\n");
    int fds[2];
    if (!pipe_closed_on_exec(fds))
        die("pipe");
    const auto started = Clock::now();
    const pid_t pid = start({path}, fds[0]);
    close(fds[0]);
    if (!write_all(fds[1], lines))
        die("write");
    while (endlessly) {
        if (write(fds[1], endless.data(), endless.size()) == -1 && errno != EINTR) {
            if (errno != EPIPE)
                die("write");
            break;
        }
    }
    close(fds[1]);
    return ended(pid, started);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

struct Measured {
    const char *name;
    std::function<Ended()> run;
};

// Runs the subject and each of the others in turn, starting each round one
// place further along, so that the machine's drift and whatever one run
// leaves warm for the next fall on all of them alike; reports the median
// times, and the median of the pairwise ratios of the subject to each other.
void in_turn(benchmark::State &state, const Measured &subject, const std::vector<Measured> &others,
             const std::string &ratio_prefix)
{
    std::vector<const Measured *> all{&subject};
    for (const Measured &other : others)
        all.push_back(&other);
    std::vector<std::vector<double>> times(all.size());
    std::vector<std::vector<double>> ratios(others.size());
    size_t first = 0;
    for (auto _ : state) {
        std::vector<double> seconds(all.size());
        for (size_t k = 0; k < all.size(); ++k) {
            const size_t which = (first + k) % all.size();
            const Ended run = all[which]->run();
            if (!run.exited_zero) {
                state.SkipWithError("a run did not exit with status 0");
                return;
            }
            seconds[which] = run.seconds;
        }
        first = (first + 1) % all.size();
        for (size_t k = 0; k < all.size(); ++k)
            times[k].push_back(seconds[k]);
        for (size_t k = 0; k < others.size(); ++k)
            ratios[k].push_back(seconds[0] / seconds[k + 1]);
        state.SetIterationTime(seconds[0]);
    }
    for (size_t k = 0; k < all.size(); ++k)
        state.counters[std::string(all[k]->name) + "_us"] = median(times[k]) * 1e6;
    for (size_t k = 0; k < others.size(); ++k)
        state.counters[ratio_prefix + others[k].name] = median(ratios[k]);
}

// The program against a program that does nothing and against libf2c's
// start-up and exit alone, each linked and hardened as echo20 is.
void TwentyLines(benchmark::State &state)
{
    InputFile input;
    input.append(numbered_lines(20));
    in_turn(state, {"echo20", [&] { return run_from_file(ECHO20_PATH, input); }},
            {{"floor", [&] { return run_from_file(ECHO20_FLOOR_PATH, input); }},
             {"stop_at_once", [&] { return run_from_file(ECHO20_STOP_AT_ONCE_PATH, input); }}},
            "ratio_to_");
}
BENCHMARK(TwentyLines)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

// A first line that is skipped after its two columns, then nineteen more.
void LongFirstLine(benchmark::State &state)
{
    const auto mebibytes = static_cast<size_t>(state.range(0));
    InputFile input;
    input.append(long_first_line("12", mebibytes << 20));

    for (auto _ : state) {
        const Ended run = run_from_file(ECHO20_PATH, input);
        if (!run.exited_zero) {
            state.SkipWithError("echo20 did not exit with status 0");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
    const double peak = peak_rss_mib(ECHO20_PATH, input);
    const double floor_peak = peak_rss_mib(ECHO20_FLOOR_PATH, input);
    if (peak < 0 || floor_peak < 0) {
        state.SkipWithError("a run for its peak memory failed");
        return;
    }
    state.counters["peak_rss_MiB"] = peak;
    state.counters["floor_peak_rss_MiB"] = floor_peak;
}
BENCHMARK(LongFirstLine)
    ->ArgName("MiB")
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);
BENCHMARK(LongFirstLine)
    ->ArgName("MiB")
    ->Arg(256)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Twenty lines and then a writer that never stops, against twenty lines and
// the end of the pipe: the program must stop reading after the twentieth.
void EndlessInput(benchmark::State &state)
{
    const std::string lines = numbered_lines(20);
    in_turn(state, {"endless", [&] { return run_from_pipe(ECHO20_PATH, lines, true); }},
            {{"twenty_lines", [&] { return run_from_pipe(ECHO20_PATH, lines, false); }}},
            "ratio_to_");
}
BENCHMARK(EndlessInput)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

// How a program came into the page cache (written by the linker, copied, or
// read from disk) moved its time per run by several percent here, enough to
// tilt the ratio. Before the first benchmark, write the programs out and
// drop them from the cache, so that all of them come in the same way: read
// from disk.
void load_from_disk(const char *path)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd == -1)
        die(path);
    if (fdatasync(fd) == -1)
        die(path);
    const int error = posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    if (error != 0) {
        errno = error;
        die(path);
    }
    close(fd);
}

} // namespace

int main(int argc, char **argv)
{
    // A child that stops reading must end the writer's loop, not the benchmark.
    std::signal(SIGPIPE, SIG_IGN);
    for (const char *path :
         {ECHO20_PATH, ECHO20_FLOOR_PATH, ECHO20_STOP_AT_ONCE_PATH, ECHO20_PEAK_RSS_PATH})
        load_from_disk(path);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
