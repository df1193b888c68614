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
//    started task has ended: right when it finishes, or in the next task phase when it is stopped (a Stop
//    never runs another task inside the caller).
//  - The task clock is the game time, except that it stands still for the scene's tasks while they are
//    paused (PauseAll).
//
// Lifetime: a started task stops when its owner (the component that started it) is destroyed or
// disabled, and also when the object one of its coroutines works on dies: the object of a member
// coroutine, or the first parameter of a free coroutine when that is an object. So
// `owner.StartCoroutine(die.Roll())` stops when either the owner or the die goes, never resuming on
// freed memory. Stopped tasks count as ended: TaskHandle waiters resume.

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object.h"

namespace engine {

class TaskScheduler;
struct TaskState;
struct PromiseBase;

namespace detail {
// Moves a subroutine into its parent task and returns the coroutine to run now.
std::coroutine_handle<> LinkSubroutine(std::coroutine_handle<> child, PromiseBase& childPromise,
                                       std::coroutine_handle<> parent, PromiseBase& parentPromise) noexcept;
}  // namespace detail

// What every frame-task coroutine (Task, TaskOf<T>) keeps.
struct PromiseBase {
    TaskState* state = nullptr;
    std::coroutine_handle<> continuation;  // the awaiting parent when run as a subroutine
    PromiseBase* parent = nullptr;         // its promise
    std::exception_ptr error;              // an exception that left the coroutine
    // The object a coroutine works on: a member coroutine's own object, or the first parameter of a free
    // one when that is an object. The task stops when it dies, whoever started it.
    std::shared_ptr<Liveness> self;

    PromiseBase() = default;
    // (Tested through the member rather than a type trait: a lambda's closure is incomplete here.)
    template <class Self, class... Rest>
    requires requires(Self& o) {
        { o.LivenessToken() } -> std::same_as<const std::shared_ptr<Liveness>&>;
    }
    explicit PromiseBase(Self& object, Rest&...) : self(object.LivenessToken()) {}

    struct FinalAwaiter {
        PromiseBase* promise;
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() noexcept {}
    };
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {this}; }
    void unhandled_exception() { error = std::current_exception(); }
};

class Task {
public:
    struct promise_type : PromiseBase {
        using PromiseBase::PromiseBase;
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        void return_void() {}
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a Task runs it as a subroutine of the awaiting task.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        return detail::LinkSubroutine(handle_, handle_.promise(), parent, parent.promise());
    }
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

// A frame task that ends with a value: `co_return value;`. Another task awaits it as a subroutine and
// gets the value (`int n = co_await RollValue();`); what it throws is rethrown there. When the task is
// stopped meanwhile, the awaiting task stops with it, so no one reads a value that was never set.
template <class T>
class TaskOf {
public:
    struct promise_type : PromiseBase {
        using PromiseBase::PromiseBase;
        std::optional<T> value;
        TaskOf get_return_object() { return TaskOf(Handle::from_promise(*this)); }
        template <class U = T>
        void return_value(U&& v) {
            value.emplace(std::forward<U>(v));
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TaskOf() = default;
    TaskOf(TaskOf&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    TaskOf& operator=(TaskOf&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    TaskOf(const TaskOf&) = delete;
    TaskOf& operator=(const TaskOf&) = delete;
    ~TaskOf() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }

    bool await_ready() const noexcept { return handle_ && handle_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        return detail::LinkSubroutine(handle_, handle_.promise(), parent, parent.promise());
    }
    T await_resume() {
        auto& p = handle_.promise();
        if (p.error) std::rethrow_exception(p.error);
        return std::move(*p.value);
    }

private:
    explicit TaskOf(Handle h) : handle_(h) {}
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
    template <class P>
    void await_suspend(std::coroutine_handle<P> waiter) noexcept {
        WaitFor(*waiter.promise().state);
    }
    void await_resume() noexcept {}

    const std::shared_ptr<TaskState>& State() const { return state_; }

private:
    void WaitFor(TaskState& waiter) const noexcept;
    std::shared_ptr<TaskState> state_;
};

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, Seconds, Until, OtherTask };

struct TaskState {
    uint64_t id = 0;
    TaskScheduler* scheduler = nullptr;
    Component* owner = nullptr;  // valid while the task runs: the owner stops its tasks before it dies
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;  // innermost coroutine: the one to resume
    PromiseBase* rootPromise = nullptr;
    PromiseBase* leafPromise = nullptr;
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
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        Suspend(*h.promise().state);
    }
    void await_resume() const noexcept {}
    void Suspend(TaskState& s) noexcept;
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
    // Stops every task one of whose coroutines works on an object that has died (see PromiseBase::self);
    // the engine calls it after each batch of destruction. A task is also never resumed on a dead object.
    void StopOrphaned();

    // Pauses the tasks of the loaded scene's objects: none of them resumes, and their clock (Clock())
    // stands still, until ResumeAll or the next scene load, which ends any pause. Tasks of objects kept
    // across scene loads (the built-in players, the ad manager) and tasks without an owner run on with
    // their own clock, so a pause can never freeze them. Not counted: one ResumeAll ends it.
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
    friend struct PromiseBase;
    void Resume(const std::shared_ptr<TaskState>& s);
    void Finish(const std::shared_ptr<TaskState>& s, bool wakeWaiters = true);
    void Destroy(const std::shared_ptr<TaskState>& s);
    void Compact();
    // Subject to PauseAll: owned by a component of the loaded scene.
    bool Pausable(const TaskState& s) const;
    bool Held(const TaskState& s) const;
    double ClockOf(const TaskState& s) const;

    Log* log_;
    std::vector<std::shared_ptr<TaskState>> tasks_;
    uint64_t nextId_ = 1;
    uint64_t sequence_ = 1;
    double clock_ = 0;      // the scene's tasks: stands still while paused
    double freeClock_ = 0;  // tasks a pause does not hold
    uint64_t frame_ = 0;
    bool paused_ = false;
    bool dirty_ = false;
    int depth_ = 0;
};

}  // namespace engine
