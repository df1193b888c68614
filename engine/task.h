#pragma once
// Frame tasks: C++20 coroutines resumed by the frame loop.
//
//   Task Blink(Image& img) {
//       for (int i = 0; i < 3; ++i) { img.SetEnabled(false); co_await WaitSeconds(0.5f); ... }
//   }
//   StartCoroutine(Blink(image));      // runs at once until its first wait
//
// Timing rules (the game's timings rely on them):
//  - A task started with StartCoroutine runs immediately, in the caller's frame, up to its first wait.
//  - WaitNextFrame() resumes in the task phase of the next frame.
//  - WaitSeconds(s) resumes in the task phase of the first frame whose task clock has reached the clock
//    of the frame in which the wait began plus s (within 10 microseconds). At a fixed step of 1/60 s a
//    wait of 0.5 s begun in frame F resumes in frame F + 30. A wait of 0 resumes in the next frame.
//  - WaitUntil(pred) tests pred in the task phase of every following frame and resumes when it holds.
//  - WaitEndOfFrame() resumes after the frame's late update (and drawing), in the same frame if the
//    wait began before that point, otherwise in the next frame.
//  - co_await another Task runs it inline as a subroutine; co_await a TaskHandle waits until that
//    started task has ended (finished or stopped), resuming right when it ends.
//  - The task clock is the game time, except that it stands still while all tasks are paused.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/object.h"

namespace engine {

class TaskScheduler;
struct TaskState;

class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        TaskState* state = nullptr;
        std::coroutine_handle<> continuation;  // the awaiting parent when run as a subroutine
        std::exception_ptr error;              // an exception that left the coroutine
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Task() = default;
    Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a Task runs it as a subroutine of the awaiting task.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();  // rethrows what the subroutine threw

private:
    friend class TaskScheduler;
    explicit Task(Handle h) : handle_(h) {}
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    Handle handle_;
};

// Refers to a started task; it stays valid after the task ended (IsRunning() is then false).
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<TaskState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return static_cast<bool>(state_); }
    bool operator==(const TaskHandle& o) const { return state_ == o.state_; }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Task::Handle waiter) noexcept;
    void await_resume() noexcept {}

    const std::shared_ptr<TaskState>& State() const { return state_; }

private:
    std::shared_ptr<TaskState> state_;
};

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, Seconds, Until, OtherTask };

struct TaskState {
    uint64_t id = 0;
    TaskScheduler* scheduler = nullptr;
    Component* owner = nullptr;  // valid while the task runs: the owner stops its tasks before it dies
    Task::Handle root;
    Task::Handle leaf;  // innermost coroutine: the one to resume
    WaitKind wait = WaitKind::None;
    uint64_t waitFrame = 0;     // scheduler frame in which the wait began
    uint64_t waitSequence = 0;  // scheduler phase in which the wait began
    double due = 0;
    std::function<bool()> predicate;
    std::shared_ptr<TaskState> awaited;
    std::vector<uint64_t> waiterIds;  // tasks waiting for this one to end
    bool running = false;             // inside resume right now
    bool stopRequested = false;
    bool finished = false;
};

// Awaitables.
struct WaitSimple {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept;
    void await_resume() const noexcept {}
};
inline WaitSimple WaitNextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline WaitSimple WaitEndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
inline WaitSimple WaitSeconds(double s) { return {WaitKind::Seconds, s, {}}; }
inline WaitSimple WaitUntil(std::function<bool()> pred) { return {WaitKind::Until, 0, std::move(pred)}; }

class Log;

class TaskScheduler {
public:
    explicit TaskScheduler(Log* log = nullptr) : log_(log) {}
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Starts `task` owned by `owner` (may be null: the task then lives until it ends or StopAll).
    TaskHandle Start(Task task, Component* owner);
    void Stop(const TaskHandle& handle);
    void StopAllOf(const Component* owner);
    void StopAll();

    void PauseAll() { paused_ = true; }
    void ResumeAll() { paused_ = false; }
    bool IsPaused() const { return paused_; }

    // Frame loop entry points.
    void AdvanceClock(double dt);
    void RunFramePhase();  // resumes NextFrame / Seconds / Until waits
    void RunEndOfFramePhase();
    double Clock() const { return clock_; }
    uint64_t Frame() const { return frame_; }
    size_t RunningCount() const { return tasks_.size(); }
    // Earliest task-clock time at which a waiting task is due; +inf if none; the clock now if a task
    // must be looked at every frame.
    double NextDue() const;

private:
    friend struct WaitSimple;
    friend class TaskHandle;
    friend struct Task::FinalAwaiter;
    void Resume(const std::shared_ptr<TaskState>& s);
    void Finish(const std::shared_ptr<TaskState>& s);
    void Destroy(const std::shared_ptr<TaskState>& s);
    void Compact();

    Log* log_;
    std::vector<std::shared_ptr<TaskState>> tasks_;
    uint64_t nextId_ = 1;
    uint64_t sequence_ = 1;
    double clock_ = 0;
    uint64_t frame_ = 0;
    bool paused_ = false;
    bool dirty_ = false;
    int depth_ = 0;
};

}  // namespace engine
