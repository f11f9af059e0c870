/*
 * peak_rss PROGRAM [ARG...]: runs PROGRAM and writes its peak resident
 * memory in KiB, from wait4's rusage, to standard error.
 *
 * Linux counts the memory of the process that forked a child into the
 * child's peak, so the benchmark, itself a few MiB, cannot measure echo20
 * directly; this small static program forks it instead.
 */
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2) {
        fputs("usage: peak_rss PROGRAM [ARG...]\n", stderr);
        return 2;
    }
    pid_t pid = fork();
    if (pid == -1) {
        perror("peak_rss: fork");
        return 2;
    }
    if (pid == 0) {
        execv(argv[1], argv + 1);
        perror("peak_rss: exec");
        _exit(127);
    }
    int status;
    struct rusage usage;
    if (wait4(pid, &status, 0, &usage) == -1) {
        perror("peak_rss: wait4");
        return 2;
    }
    fprintf(stderr, "%ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
