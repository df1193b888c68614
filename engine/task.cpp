/*
 * Runs coroutines in steps: starting a task resumes it until its first wait, the awaitable records
 * in the shared task state what it waits for, and the two phase functions resume the tasks whose
 * wait is over. A subroutine uses its parent's state, in which the leaf marks the coroutine to
 * resume. Waits compare frame and phase counters, so the clock is advanced before the frame phase,
 * and the end-of-frame phase follows. Ended tasks are only marked at first and leave the list once
 * no coroutine is being resumed.
 */
#include "engine/task.h"

#include <algorithm>
#include <limits>

#include "engine/log.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-5;
}

// --- Task -----------------------------------------------------------------------------------------

std::coroutine_handle<> PromiseBase::FinalAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    PromiseBase& p = *promise;
    // A finished subroutine makes its parent the leaf again and passes control straight to it. A
    // root has no continuation, so the no-op handle returns control to Resume.
    if (p.continuation) {
        p.state->leaf = p.continuation;
        p.state->leafPromise = p.parent;
        return p.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> detail::LinkSubroutine(std::coroutine_handle<> child, PromiseBase& childPromise,
                                               std::coroutine_handle<> parent,
                                               PromiseBase& parentPromise) noexcept {
    childPromise.state = parentPromise.state;
    childPromise.continuation = parent;
    childPromise.parent = &parentPromise;
    // From here a resume enters the child directly, and the parent stays suspended until the
    // child's final awaiter restores it as the leaf.
    childPromise.state->leaf = child;
    childPromise.state->leafPromise = &childPromise;
    return child;
}

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

void Task::await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

// --- Handles and awaitables ------------------------------------------------------------------------

bool TaskHandle::IsRunning() const { return state_ && !state_->finished; }

void TaskHandle::WaitFor(TaskState& s) const noexcept {
    s.wait = WaitKind::OtherTask;
    s.waitFrame = s.scheduler->frame_;
    s.waitSequence = s.scheduler->sequence_;
    s.awaited = state_;
    // The waiter's own shared state is found through the scheduler's list when the awaited task ends.
    state_->waiterIds.push_back(s.id);
}

void WaitSimple::Suspend(TaskState& s) noexcept {
    s.wait = kind;
    s.waitFrame = s.scheduler->frame_;
    s.waitSequence = s.scheduler->sequence_;
    s.due = s.scheduler->ClockOf(s) + seconds;
    s.predicate = std::move(predicate);
}

namespace {
// False when a coroutine of the task, from the innermost out, works on an object that has died.
bool ObjectsAlive(const TaskState& s) {
    // One dead object anywhere in the chain ends the whole task, because a finished child would
    // continue into its parent. Coroutines without a self token pass.
    for (const PromiseBase* p = s.leafPromise; p; p = p->parent)
        if (p->self && !p->self->object) return false;
    return true;
}
}  // namespace

// --- Scheduler -------------------------------------------------------------------------------------

TaskScheduler::~TaskScheduler() {
    // Destroying the root also destroys the subroutine frames, since the Task objects that own
    // them live in their parents' frames. Marking the state finished keeps a handle that outlives
    // the scheduler from reporting a running task.
    for (auto& s : tasks_)
        if (s->root) {
            s->root.destroy();
            s->root = s->leaf = {};
            s->rootPromise = s->leafPromise = nullptr;
            s->finished = true;
        }
}

TaskHandle TaskScheduler::Start(Task task, Component* owner) {
    if (!task.Valid()) return {};
    auto s = std::make_shared<TaskState>();
    s->id = nextId_++;
    s->scheduler = this;
    s->owner = owner;
    Task::Handle h = task.Release();
    s->root = s->leaf = h;
    s->rootPromise = s->leafPromise = &h.promise();
    h.promise().state = s.get();
    if (owner) ++owner->runningTasks_;
    // The task is listed and counted for its owner before it first runs, because its body may
    // already look for it, stop it or start others.
    tasks_.push_back(s);
    Resume(s);
    return TaskHandle(s);
}

void TaskScheduler::Resume(const std::shared_ptr<TaskState>& s) {
    if (s->finished || s->running) return;
    if (!ObjectsAlive(*s)) {
        Finish(s);
        return;
    }
    // The old wait is cleared before resuming, since the coroutine records its next wait during
    // the call and clearing afterwards would erase it.
    s->wait = WaitKind::None;
    s->predicate = nullptr;
    s->awaited.reset();
    s->running = true;
    ++depth_;
    s->leaf.resume();
    --depth_;
    s->running = false;
    if (s->root.done()) {
        // An exception from a subroutine is first rethrown in its parent, so only one that no
        // coroutine caught gets here. It ends this task alone.
        if (auto err = s->rootPromise->error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                if (log_) log_->Error(std::string("frame task failed: ") + e.what());
            } catch (...) {
                if (log_) log_->Error("frame task failed");
            }
        }
        Finish(s);
    } else if (s->stopRequested) {
        // A coroutine stopped while running goes on to its next wait and is destroyed here, as a
        // frame can't be freed while it executes.
        Finish(s);
    }
}

void TaskScheduler::Finish(const std::shared_ptr<TaskState>& s, bool wakeWaiters) {
    if (s->finished) return;
    s->finished = true;
    if (s->root) {
        // The handles are cleared before the frame is destroyed, because destructors of its locals
        // may call back into the scheduler and must find the task already ended.
        auto root = s->root;
        s->root = s->leaf = {};
        s->rootPromise = s->leafPromise = nullptr;
        root.destroy();
    }
    if (s->owner) {
        --s->owner->runningTasks_;
        s->owner = nullptr;
    }
    s->predicate = nullptr;
    dirty_ = true;
    // Otherwise (and while paused) the waiters resume in the next task phase.
    if (paused_ || !wakeWaiters) return;
    auto waiterIds = std::move(s->waiterIds);
    // Waiters are looked up by id because one may have ended and left the list meanwhile. The
    // copied pointer keeps a waiter's state alive even if resuming it makes the list reallocate.
    for (uint64_t id : waiterIds) {
        auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](auto& t) { return t->id == id; });
        if (it == tasks_.end()) continue;
        auto w = *it;
        if (!w->finished && w->wait == WaitKind::OtherTask && w->awaited == s) Resume(w);
    }
}

void TaskScheduler::Stop(const TaskHandle& handle) {
    auto& s = handle.State();
    if (!s || s->finished) return;
    if (s->running) {
        s->stopRequested = true;
        return;
    }
    // Never runs a waiter inside the caller's Stop (it may be walking a list the waiter changes).
    Finish(s, false);
}

void TaskScheduler::StopAllOf(const Component* owner) {
    if (!owner || owner->runningTasks_ == 0) return;
    // Stopping a task can run destructors that change the list, so the loop goes by index, holds
    // its own pointer to each state and ignores tasks appended after this point.
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        auto s = tasks_[i];
        if (s->owner == owner && !s->finished) Stop(TaskHandle(s));
    }
    Compact();
}

void TaskScheduler::StopOrphaned() {
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        auto s = tasks_[i];
        if (!s->finished && !s->running && !ObjectsAlive(*s)) Finish(s, false);
    }
    Compact();
}

void TaskScheduler::StopAll() {
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) Stop(TaskHandle(tasks_[i]));
    Compact();
}

void TaskScheduler::AdvanceClock(double dt) {
    ++frame_;
    freeClock_ += dt;
    if (!paused_) clock_ += dt;
}

bool TaskScheduler::Pausable(const TaskState& s) const {
    const GameObject* o = s.owner ? s.owner->owner() : nullptr;
    // Tasks without an owner, or whose owner has no object, count as not pausable and use the free
    // clock.
    return o && !o->IsPersistent();
}

double TaskScheduler::ClockOf(const TaskState& s) const { return Pausable(s) ? clock_ : freeClock_; }

bool TaskScheduler::Held(const TaskState& s) const { return paused_ && Pausable(s); }

void TaskScheduler::RunFramePhase() {
    ++sequence_;
    // Tasks started during this phase have already run to their first wait, so they lie beyond
    // this count and are not visited until a later phase.
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        auto s = tasks_[i];
        // A task may pause everything on the way: the scene's tasks after it stand still from there.
        if (s->finished || s->running || Held(*s)) continue;
        bool go = false;
        const bool earlierFrame = s->waitFrame < frame_;
        switch (s->wait) {
            case WaitKind::NextFrame:
                go = earlierFrame;
                break;
            case WaitKind::Seconds:
                // The tolerance absorbs rounding from adding up frame times: with a due time of
                // 2.5, a clock at 2.499995 is enough. The frame test makes a wait of 0 last until
                // the next frame.
                go = earlierFrame && ClockOf(*s) + kTimeEpsilon >= s->due;
                break;
            case WaitKind::Until:
                go = earlierFrame && (!s->predicate || s->predicate());
                break;
            case WaitKind::OtherTask:
                // No frame test here: once the awaited task has ended, its waiter may go on in the
                // same frame.
                go = !s->awaited || s->awaited->finished;
                break;
            default:
                break;
        }
        if (go) Resume(s);
    }
    Compact();
}

void TaskScheduler::RunEndOfFramePhase() {
    const uint64_t seq = ++sequence_;
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        auto s = tasks_[i];
        if (s->finished || s->running || Held(*s)) continue;
        // A wait begun during this phase carries its number and is left for the next one. In phase
        // 7, a wait stamped 6 resumes, but one stamped 7 stays.
        if (s->wait == WaitKind::EndOfFrame && s->waitSequence < seq) Resume(s);
    }
    Compact();
}

void TaskScheduler::Compact() {
    // Erasing while a coroutine is being resumed would shift the entries under the loop that
    // resumed it. The dirty flag stays set, so a later call at depth 0 does the work.
    if (!dirty_ || depth_ > 0) return;
    std::erase_if(tasks_, [](auto& s) { return s->finished; });
    dirty_ = false;
}

double TaskScheduler::NextDue() const {
    double best = std::numeric_limits<double>::infinity();
    for (auto& s : tasks_) {
        if (s->finished || Held(*s)) continue;
        switch (s->wait) {
            // The time left on the task's own clock is added to the scene clock: with the scene at
            // 10, the free clock at 14 and a due time of 14.5, the result is 10.5.
            case WaitKind::Seconds:
                // In terms of the scene clock, whichever clock the task waits on.
                best = std::min(best, clock_ + (s->due - ClockOf(*s)));
                break;
            case WaitKind::OtherTask:
                break;  // woken by the other task
            case WaitKind::None:
                break;
            default:
                return clock_;  // must be looked at every frame
        }
    }
    return best;
}

}  // namespace engine
