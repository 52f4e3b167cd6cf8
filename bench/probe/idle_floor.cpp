// The cost of waking 50 times a second and doing nothing else, on this machine: a loop that
// waits 20 ms in poll() on an empty pipe, 500 times or as many as the first argument says.
// Prints "CPU-PERCENT WAKEUPS-PER-SECOND MICROSECONDS-PER-WAKEUP", counted as the process
// measures count them (schedstat run time, voluntary and forced context switches).
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long long RunNs() {
    long long ns = 0;
    if (FILE* f = std::fopen("/proc/self/schedstat", "r")) {
        if (std::fscanf(f, "%lld", &ns) != 1) ns = 0;
        std::fclose(f);
    }
    return ns;
}

long Switches() {
    long total = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f) != nullptr) {
            if (std::strstr(line, "ctxt_switches:") != nullptr) total += std::atol(std::strchr(line, ':') + 1);
        }
        std::fclose(f);
    }
    return total;
}

double NowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e9 + t.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 500;
    if (rounds <= 0) {
        std::fprintf(stderr, "usage: idle_floor [WAKE-UPS, default 500]\n");
        return 2;
    }
    int fds[2];
    if (pipe(fds) != 0) return 1;
    pollfd fd{fds[0], POLLIN, 0};
    const long long run0 = RunNs();
    const long switches0 = Switches();
    const double wall0 = NowNs();
    for (int i = 0; i < rounds; ++i) poll(&fd, 1, 20);
    const double wall = NowNs() - wall0;
    const long long run = RunNs() - run0;
    const long wakes = Switches() - switches0;
    std::printf("%.3f %.1f %.1f\n", 100.0 * run / wall, wakes * 1e9 / wall, wakes > 0 ? run / 1000.0 / wakes : 0.0);
    return 0;
}
