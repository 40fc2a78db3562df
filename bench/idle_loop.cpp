// The reference of the host's idle cost on the real clock: a plain C++ loop paced at 60 Hz that
// sleeps until each next frame, as the host's frame loop does, and does nothing else. Its cost is
// the frame pacing, the sleep and the wake. Runs for the seconds given (default 10) and exits;
// bench/idle_host.sh measures it side by side with an idle client.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

// The frame time a host hands its scripts; kept where the optimiser must write it.
volatile float g_frameTime = 0.0f;

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    using Clock = std::chrono::steady_clock;
    const auto frameLength = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    auto last = Clock::now();
    long long frames = 0;
    while (last < end) {
        std::this_thread::sleep_until(last + frameLength);
        const auto now = Clock::now();
        g_frameTime = std::chrono::duration<float>(now - last).count();
        last = now;
        ++frames;
    }
    std::printf("idle_loop: %lld frames\n", frames);
    return 0;
}
