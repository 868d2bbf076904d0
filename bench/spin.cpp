// Tick rate and CPU time per tick of kostka's form spinning in the real application loop:
// Application->Run(), the form's own 10 ms timer and free rotation, on the display SDL opens.
// Each repetition runs the loop for a warm-up and then the measured seconds, timing every tick
// as it enters the form's handler; then it calls the same handler back-to-back, without the
// loop, for the CPU cost of a tick's own work (the angle step and Rysuj()). With "box" it
// times the ticks while the help box (F1's) is open instead, and ends the box's process once
// the run is over. "room-fog" switches the room and the fog on; "maximise" maximises the window
// as Enter does (under a window manager) and "fill" makes its client area the screen's size, so
// the spin is timed at those sizes. Run it from a folder that holds tekstura1..3.bmp.
// Usage: bench_spin SECONDS [REPETITIONS [WARMUP_SECONDS [box|room-fog|maximise|fill]...]]
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "kostka_spin.h"
#include "tick_stats.h"

namespace {

std::uint64_t ProcessCpuNs() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    const auto ns = [](const timeval& t) {
        return static_cast<std::uint64_t>(t.tv_sec) * 1000000000u +
               static_cast<std::uint64_t>(t.tv_usec) * 1000u;
    };
    return ns(u.ru_utime) + ns(u.ru_stime);
}

// Busy and total clock ticks of all processors, from the first line of /proc/stat.
struct MachineTicks {
    unsigned long long busy = 0, total = 0;
};

MachineTicks ReadMachineTicks() {
    MachineTicks t;
    if (std::FILE* f = std::fopen("/proc/stat", "r")) {
        unsigned long long v[8] = {};
        if (std::fscanf(f, "cpu %llu %llu %llu %llu %llu %llu %llu %llu", &v[0], &v[1], &v[2],
                        &v[3], &v[4], &v[5], &v[6], &v[7]) == 8) {
            for (unsigned long long x : v)
                t.total += x;
            t.busy = t.total - v[3] - v[4]; // less idle and waiting for I/O
        }
        std::fclose(f);
    }
    return t;
}

// Ends the processes this one started, as closing them would: SDL shows its message box from
// a child process.
void EndChildProcesses() {
    DIR* proc = opendir("/proc");
    if (!proc)
        return;
    const pid_t self = getpid();
    while (const dirent* entry = readdir(proc)) {
        const pid_t pid = std::atoi(entry->d_name);
        if (pid <= 0)
            continue;
        std::FILE* f = std::fopen(("/proc/" + std::string(entry->d_name) + "/stat").c_str(), "r");
        if (!f)
            continue;
        char line[512] = {};
        const bool read = std::fgets(line, sizeof line, f) != nullptr;
        std::fclose(f);
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const char* end = read ? std::strrchr(line, ')') : nullptr;
        char state = 0;
        int parent = 0;
        if (end && std::sscanf(end + 1, " %c %d", &state, &parent) == 2 && parent == self)
            kill(pid, SIGKILL); // SDL's own handler of SIGTERM would only queue a quit
    }
    closedir(proc);
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    const int repetitions = argc > 2 ? std::atoi(argv[2]) : 1;
    const double warmup = argc > 3 ? std::atof(argv[3]) : 1;
    bool helpBox = false, roomFog = false, maximise = false, fill = false;
    for (int i = 4; i < argc; ++i) {
        const std::string word = argv[i];
        helpBox |= word == "box";
        roomFog |= word == "room-fog";
        maximise |= word == "maximise";
        fill |= word == "fill";
    }
    TTimer* timer = bench::StartSpinningKostka("bench");
    if (!timer)
        return 1;
    const TNotifyEvent tick = timer->OnTimer;
    if (roomFog) {
        Form1->SetNieruchomyPokoj(true);
        Form1->SetMgla(true);
    }
    // The window manager's answer and the new size arrive during the warm-up.
    if (maximise)
        Form1->Perform(WM_KEYDOWN, VK_RETURN, 0);
    if (fill)
        Form1->SetClientSize(Screen->Width(), Screen->Height());

    std::vector<std::uint64_t> ticks;
    ticks.reserve(static_cast<std::size_t>(seconds * 100) + 16);
    std::uint64_t from = 0, until = 0, cpuFirst = 0, cpuLast = 0;
    MachineTicks machineFirst, machineLast;
    bool boxOpen = false;
    timer->OnTimer = [&](TObject* sender) {
        const std::uint64_t now = bench::MonotonicNs();
        if (now >= from && (boxOpen || !helpBox)) {
            if (ticks.empty()) {
                cpuFirst = ProcessCpuNs();
                machineFirst = ReadMachineTicks();
            }
            ticks.push_back(now);
            if (now >= until) {
                cpuLast = ProcessCpuNs();
                machineLast = ReadMachineTicks();
                from = UINT64_MAX; // the run is over; a closing box may let a tick or two in
                if (helpBox)
                    EndChildProcesses();
                Application->Terminate();
                return;
            }
        }
        tick(sender);
    };

    bench::HelpBoxOpener opener("bench", boxOpen, until);

    for (int r = 0; r < repetitions; ++r) {
        ticks.clear();
        from = bench::MonotonicNs() + static_cast<std::uint64_t>(warmup * 1e9);
        until = from + static_cast<std::uint64_t>(seconds * 1e9);
        opener.Arm(helpBox);
        Application->Run();
        if (ticks.size() < 2 || !Form1->Visible()) {
            std::fprintf(stderr, "bench: the loop ended before the run was over\n");
            return 1;
        }
        if (helpBox) {
            bench::PrintTicks("spin_box", ticks);
            std::printf("\n");
            std::fflush(stdout);
            continue;
        }
        // How many processors the rest of the machine kept busy meanwhile: the target holds
        // for an idle machine.
        const double window = static_cast<double>(ticks.back() - ticks.front()) / 1e9;
        const double processors = static_cast<double>(sysconf(_SC_NPROCESSORS_ONLN));
        const double busy = machineLast.total > machineFirst.total
                                ? static_cast<double>(machineLast.busy - machineFirst.busy) /
                                      static_cast<double>(machineLast.total - machineFirst.total) *
                                      processors
                                : 0;
        const double others = busy - static_cast<double>(cpuLast - cpuFirst) / 1e9 / window;
        const double loopCpu =
            static_cast<double>(cpuLast - cpuFirst) / 1e3 / static_cast<double>(ticks.size() - 1);

        constexpr int kDirect = 300;
        const std::uint64_t cpu0 = ProcessCpuNs(), wall0 = bench::MonotonicNs();
        for (int i = 0; i < kDirect; ++i)
            tick(timer);
        const double directCpu = static_cast<double>(ProcessCpuNs() - cpu0) / 1e3 / kDirect;
        const double directWall = static_cast<double>(bench::MonotonicNs() - wall0) / 1e3 / kDirect;

        // The same handler on a bare 10 ms schedule: a loop that costs nothing, as llvmpipe's
        // threads see it when they sleep between frames.
        constexpr int kPaced = 300;
        const std::uint64_t cpu1 = ProcessCpuNs();
        std::uint64_t due = bench::MonotonicNs();
        for (int i = 0; i < kPaced; ++i) {
            due += 10000000;
            timespec ts{static_cast<time_t>(due / 1000000000u),
                        static_cast<long>(due % 1000000000u)};
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
            }
            tick(timer);
        }
        const double pacedCpu = static_cast<double>(ProcessCpuNs() - cpu1) / 1e3 / kPaced;

        int width = 0, height = 0;
        Form1->GetDrawableSize(width, height);
        bench::PrintTicks("spin", ticks);
        std::printf(" cpu_us_per_tick=%.1f direct_cpu_us=%.1f direct_wall_us=%.1f "
                    "paced_cpu_us=%.1f others_busy=%.2f processors=%.0f width=%d height=%d\n",
                    loopCpu, directCpu, directWall, pacedCpu, others < 0 ? 0.0 : others, processors,
                    width, height);
        std::fflush(stdout);
    }
    return 0;
}
