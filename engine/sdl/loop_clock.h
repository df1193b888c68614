#pragma once
// The window loop's sense of time. By default the loop reads the steady clock and sleeps in SDL's event
// wait; given a clock of its own it reads that one and, instead of sleeping, tells it how long it would
// have slept. A test's clock moves on by exactly that, so which frames run follows from the loop's
// choices alone, however busy the machine is.

#include <chrono>

namespace engine::sdl {

class LoopClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;

    virtual ~LoopClock() = default;
    virtual TimePoint Now() const = 0;
    // The loop would sleep for `d` now (input still arrives: it is polled after every call).
    virtual void Sleep(Duration d) = 0;
};

// A clock that stands still until the loop sleeps: frames take no time, waits exactly what was asked.
class ManualLoopClock : public LoopClock {
public:
    TimePoint Now() const override { return now_; }
    void Sleep(Duration d) override { now_ += d; }

private:
    TimePoint now_{};
};

}  // namespace engine::sdl
