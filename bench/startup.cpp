// Start-up: runs programs under the first-frame preload, interleaved, and prints the medians of
// the time from exec to their first frame on screen, their peak resident memory then, and the
// time they spent loading textures and building mipmaps.
// Usage: bench_startup RUNS SHIM LABEL:DIR:PROGRAM...
//   one line a program:
//   startup label=L runs=N first_frame_ms=M vmhwm_kb=K load_ms=T mipmap_ms=P textures=X
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tick_stats.h"

// Each launch hands the child the write end of a pipe as descriptor 3, and the child reports its
// figures there as one key=value line. The parent reads that line, reaps the child and converts
// nanoseconds to milliseconds. Each round starts every program once, and results are printed only
// after the last round, so one failed launch ends the bench without any.
extern char** environ;

namespace {

struct Program {
    std::string label, dir, path;
    std::vector<double> firstFrameMs, loadMs, mipmapMs, vmhwmKb;
    // Taken from the latest counted run, not a median.
    int textures = 0;
};

struct Sample {
    double firstFrameMs, loadMs, mipmapMs, vmhwmKb;
    int textures;
};

// Spawns the program in its folder with the preload; the first frame counts from just before
// the spawn.
bool RunOnce(const Program& p, const std::string& shim, Sample& out) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    std::vector<std::string> env;
    // Inherited settings of these two variables are dropped, so the child sees a single value of
    // each; an outer LD_PRELOAD is replaced, not extended.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0 && std::strncmp(*e, "LUMORA_BENCH_FD=", 16))
            env.emplace_back(*e);
    env.push_back("LD_PRELOAD=" + shim);
    env.push_back("LUMORA_BENCH_FD=3");
    std::vector<char*> envp;
    // These pointers reach into env's strings, so env must be complete by now and outlive the
    // spawn.
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = p.path;
    char* argv[] = {path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy on 3 survives exec, while the pipe's original ends are close-on-exec.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // The folder changes before exec, so a relative program path is resolved from p.dir.
    posix_spawn_file_actions_addchdir_np(&actions, p.dir.c_str());
    pid_t pid;
    const std::uint64_t start = bench::MonotonicNs();
    const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or the read loop below would never see end of file.
    close(fds[1]);
    if (failed) {
        close(fds[0]);
        std::fprintf(stderr, "bench_startup: cannot start %s: %s\n", path.c_str(),
                     std::strerror(failed));
        return false;
    }
    char line[512] = {};
    std::size_t got = 0;
    // A pipe may deliver the line in pieces. Reading stops at end of file, an error or 511 bytes,
    // which keeps a terminating zero for sscanf.
    for (ssize_t n;
         got + 1 < sizeof line && (n = read(fds[0], line + got, sizeof line - 1 - got)) > 0;)
        got += static_cast<std::size_t>(n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    unsigned long long at = 0, load = 0, mipmap = 0;
    long kb = 0;
    int textures = 0;
    if (std::sscanf(line,
                    "first_frame_ns=%llu vmhwm_kb=%ld load_ns=%llu mipmap_ns=%llu textures=%d", &at,
                    &kb, &load, &mipmap, &textures) != 5 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_startup: %s showed no frame (status %d)\n", p.label.c_str(),
                     status);
        return false;
    }
    // Both times must come from the same monotonic clock: start 5000000000 and at 5123000000 give
    // 123 ms.
    out = {static_cast<double>(at - start) / 1e6, static_cast<double>(load) / 1e6,
           static_cast<double>(mipmap) / 1e6, static_cast<double>(kb), textures};
    return true;
}

// Sorts its own copy: {4, 1, 3, 2} gives 2.5, and an empty list gives 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_startup RUNS SHIM LABEL:DIR:PROGRAM...\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::string shim = argv[2];
    std::vector<Program> programs;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        // Only the first two colons split, so a:/x:./p:q gives the path ./p:q.
        const auto a = arg.find(':'), b = arg.find(':', a + 1);
        if (a == std::string::npos || b == std::string::npos) {
            std::fprintf(stderr, "bench_startup: expected LABEL:DIR:PROGRAM, got %s\n", argv[i]);
            return 2;
        }
        Program p;
        p.label = arg.substr(0, a);
        p.dir = arg.substr(a + 1, b - a - 1);
        p.path = arg.substr(b + 1);
        programs.push_back(p);
    }
    // One run each first that is not counted: it brings the libraries into the page cache.
    for (int r = -1; r < runs; ++r)
        for (Program& p : programs) {
            Sample s;
            if (!RunOnce(p, shim, s))
                return 1;
            // With RUNS at 0 only this warm-up round happens, and the medians print as 0.
            if (r < 0)
                continue;
            p.firstFrameMs.push_back(s.firstFrameMs);
            p.loadMs.push_back(s.loadMs);
            p.mipmapMs.push_back(s.mipmapMs);
            p.vmhwmKb.push_back(s.vmhwmKb);
            p.textures = s.textures;
        }
    for (const Program& p : programs)
        std::printf("startup label=%s runs=%d first_frame_ms=%.2f vmhwm_kb=%.0f load_ms=%.2f "
                    "mipmap_ms=%.2f textures=%d\n",
                    p.label.c_str(), runs, Median(p.firstFrameMs), Median(p.vmhwmKb),
                    Median(p.loadMs), Median(p.mipmapMs), p.textures);
    return 0;
}
