/*
 * Tells how long the process has run by subtracting its kernel start time from the time since
 * boot. When that cannot be had or looks implausible, it counts from static initialisation
 * instead.
 */
#include "engine/sdl/process_clock.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace engine::sdl {

namespace {

const auto gStaticInit = std::chrono::steady_clock::now();

// Field 22 of /proc/self/stat, in clock ticks since boot; the command name (field 2) may hold spaces,
// so count from the closing parenthesis.
bool StartTimeSeconds(double& out) {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return false;
    const auto close = line.rfind(')');
    if (close == std::string::npos) return false;
    // Skipping the parenthesis and the space after it makes field 3 the first one read; twenty
    // reads then leave field 22 in `field`.
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        if (!(rest >> field)) return false;
    const long ticks = sysconf(_SC_CLK_TCK);
    if (ticks <= 0) return false;
    // For example, 12345 ticks at 100 a second are 123.45 seconds after boot.
    out = std::stod(field) / static_cast<double>(ticks);
    return true;
}

}  // namespace

double MillisecondsSinceProcessStart() {
    double start = 0;
    timespec now{};
    // CLOCK_BOOTTIME also counts time spent suspended, as the kernel's start time does.
    if (StartTimeSeconds(start) && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        const double ms = (static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - start) * 1000.0;
        // A negative result, or one of an hour or more (3.6e6 ms), is not used.
        if (ms >= 0 && ms < 3.6e6) return ms;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - gStaticInit).count();
}

}  // namespace engine::sdl
