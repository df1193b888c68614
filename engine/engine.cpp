/*
 * Drives a game frame by frame, together with the objects and services it holds. Tick moves the
 * clocks on, delivers input and runs the component callbacks, with tasks, delayed calls and tweens
 * stepped between Update and LateUpdate; EndFrame then destroys what was queued and saves settings
 * that are due. Components join and leave three per-frame lists through RegisterEnabled and
 * UnregisterEnabled. Built objects are woken in passes by ActivateBuiltObjects, and NextDue tells
 * when the next frame is needed.
 */
#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui.h"

namespace engine {

namespace {
// Slack for rounding when times are compared: an accumulator at 0.019995 still counts as a full
// step of 0.02.
constexpr double kTimeEpsilon = 1e-5;
}

Engine::Engine(const EngineConfig& config)
    : random_(config.seed),
      settings_(std::make_unique<Settings>(config.settingsPath, &log_)),
      tasks_(&log_),
      scenes_(*this),
      platform_(std::make_unique<HeadlessPlatform>()),
      fixedDeltaTime_(config.fixedDeltaTime),
      screenWidth_(std::max(1, config.screenWidth)),
      screenHeight_(std::max(1, config.screenHeight)),
      pixelScale_(config.pixelScale > 0 ? config.pixelScale : 1) {}

Engine::~Engine() {
    // The application quits: every object is disabled and destroyed while the services still exist.
    UnloadScene();
    for (auto& r : keptRoots_) QueueDestroy(*r);
    ProcessDestroyQueue();
    tasks_.StopAll();
    // A change still waiting out a failed save's pause gets one last try.
    if (settings_->Dirty()) settings_->Save();
}

void Engine::SetPlatform(std::unique_ptr<Platform> p) {
    if (p) platform_ = std::move(p);
}

// A scale of 0 or less keeps the present one. Canvases are refreshed before ScreenChanged fires,
// so its subscribers find them up to date.
void Engine::SetScreenSize(int width, int height, float pixelScale) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (pixelScale <= 0) pixelScale = pixelScale_;
    if (width == screenWidth_ && height == screenHeight_ && pixelScale == pixelScale_) return;
    screenWidth_ = width;
    screenHeight_ = height;
    pixelScale_ = pixelScale;
    for (Canvas* c : CanvasesInDrawOrder()) c->Refresh();
    MarkVisualChange();
    ScreenChanged.Invoke();
}

// --- frame loop ------------------------------------------------------------------------------------

void Engine::Tick(float dt) {
    dt = std::max(0.f, dt);
    ++frameCount_;
    deltaTime_ = dt;
    time_ += dt;
    // Cleared before any callback runs, so a request made during this frame survives for NextDue
    // to see.
    frameRequested_ = false;
    tasks_.AdvanceClock(dt);
    tweens_.SetClock(time_, frameCount_);
    audio_.Advance(dt);

    input_.Deliver(*this);

    // Leftover time carries over: with a step of 0.02 and a dt of 0.05, two steps run and 0.01
    // stays for the next frame. Only started components are called, so a new one gets Start in
    // RunUpdates before its first FixedUpdate.
    fixedAccumulator_ += dt;
    inUpdate_ = true;
    if (fixedDeltaTime_ > 0) {
        int steps = 0;
        while (fixedAccumulator_ + kTimeEpsilon >= fixedDeltaTime_ && steps < 8) {
            fixedAccumulator_ -= fixedDeltaTime_;
            ++steps;
            auto& list = frameLists_[kCallFixed];
            // The size is taken once: components enabled by a callback are appended beyond n and
            // wait for the next pass.
            const size_t n = list.size();
            for (size_t i = 0; i < n; ++i)
                if (Component* c = list[i]; c && c->started_) c->FixedUpdate();
        }
        if (steps == 8) fixedAccumulator_ = 0;  // a long stall: do not try to catch up for ever
    }
    RunUpdates();
    inUpdate_ = false;

    tasks_.RunFramePhase();
    RunDelayedCalls();
    tweens_.Step(time_, frameCount_);

    inUpdate_ = true;
    auto& late = frameLists_[kCallLate];
    const size_t n = late.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = late[i]; c && c->started_) c->LateUpdate();
    inUpdate_ = false;
}

void Engine::EndFrame() {
    tasks_.RunEndOfFramePhase();
    // What the frame destroyed goes before the scenes take their turn, and what that turn queues
    // still goes in this frame.
    ProcessDestroyQueue();
    scenes_.EndOfFrame();
    ProcessDestroyQueue();
    settings_->SaveWhenDue(time_);
    for (int k = 0; k < 3; ++k) {
        auto& list = frameLists_[k];
        // Null slots are squeezed out only between walks, once they number over 64 and more than
        // half the list: 100 nulls in 150 slots are removed, 100 in 300 stay. Each component's
        // slot is then rewritten, since UnregisterEnabled indexes the list by it.
        if (inUpdate_ || frameNulls_[k] <= 64 || frameNulls_[k] * 2 <= list.size()) continue;
        std::erase(list, nullptr);
        for (size_t i = 0; i < list.size(); ++i) list[i]->frameSlot_[k] = static_cast<int>(i);
        frameNulls_[k] = 0;
    }
}

void Engine::RunUpdates() {
    if (!pendingStart_.empty()) {
        // With the list swapped out, components enabled by a Start land in a fresh one and start
        // in the next frame.
        std::vector<Component*> starting;
        starting.swap(pendingStart_);
        std::vector<Ref<Component>> refs(starting.begin(), starting.end());
        for (auto& r : refs) {
            Component* c = r.Get();
            // An earlier Start may have destroyed or disabled this one. A disabled one is dropped
            // here; RegisterEnabled queues it again when it is next enabled.
            if (!c || c->started_ || !c->isActiveAndEnabled() || c->destroyPending_) continue;
            c->started_ = true;
            c->Start();
        }
    }
    auto& list = frameLists_[kCallUpdate];
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = list[i]; c && c->started_) c->Update();
}

void Engine::RegisterEnabled(Component& c) {
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    for (int k = 0; k < 3; ++k) {
        if (c.frameSlot_[k] >= 0 || c.noFrameCall_[k]) continue;
        c.frameSlot_[k] = static_cast<int>(frameLists_[k].size());
        frameLists_[k].push_back(&c);
    }
    if (!c.started_) pendingStart_.push_back(&c);
    c.OnEnable();
}

void Engine::UnregisterEnabled(Component& c) {
    for (int k = 0; k < 3; ++k) {
        if (c.frameSlot_[k] < 0) continue;
        // The slot is nulled, not erased, since a frame loop may be walking the list by index and
        // the other components' slots must stay valid.
        frameLists_[k][c.frameSlot_[k]] = nullptr;
        c.frameSlot_[k] = -1;
        ++frameNulls_[k];
    }
    std::erase(pendingStart_, &c);
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    tasks_.StopAllOf(&c);
    c.OnDisable();
}

// --- delayed calls ---------------------------------------------------------------------------------

void Engine::AddDelayedCall(Component& owner, std::string name, double delay, double interval,
                            std::function<void()> fn) {
    // A negative delay counts as 0. The liveness token lets RunDelayedCalls see that the owner has
    // died without following the owner pointer, which is only compared.
    delayed_.push_back({owner.LivenessToken(), &owner, std::move(name), time_ + std::max(0.0, delay),
                        interval, frameCount_, std::move(fn)});
}

void Engine::CancelDelayedCalls(const Component& owner, std::string_view name, bool all) {
    // Only marked, as a procedure that RunDelayedCalls is running by index may call this; the
    // entries are erased at the end of that pass.
    for (auto& d : delayed_)
        if (d.owner == &owner && (all || d.name == name)) d.cancelled = true;
}

bool Engine::HasDelayedCall(const Component& owner, std::string_view name) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const DelayedCall& d) {
        return !d.cancelled && d.owner == &owner && d.live->object && d.name == name;
    });
}

void Engine::RunDelayedCalls() {
    const size_t n = delayed_.size();
    for (size_t i = 0; i < n; ++i) {
        if (delayed_[i].cancelled || !delayed_[i].live->object) {
            delayed_[i].cancelled = true;
            continue;
        }
        // A call added in this frame never runs in this frame, even with no delay.
        if (delayed_[i].addedFrame >= frameCount_ || time_ + kTimeEpsilon < delayed_[i].due) continue;
        auto fn = delayed_[i].fn;  // the list may grow while it runs
        // A negative interval means a single call. The mark is set before fn runs, so inside it
        // HasDelayedCall no longer counts this entry.
        if (delayed_[i].interval < 0) {
            delayed_[i].cancelled = true;
        } else {
            // The next time counts from the last due time, not from now, so lateness does not add
            // up: due at 3 with an interval of 1 and run at 3.02, it is next due at 4. Run at 6.5
            // instead, it is moved from 4 to 6.5, giving one call in the next frame. The floor of
            // half a frame keeps the due time moving for an interval of 0.
            delayed_[i].due += std::max(delayed_[i].interval, static_cast<double>(deltaTime_) * 0.5 + 1e-9);
            if (delayed_[i].due + kTimeEpsilon < time_) delayed_[i].due = time_;  // after a stall, no burst
        }
        if (fn) fn();
    }
    std::erase_if(delayed_, [](const DelayedCall& d) { return d.cancelled; });
}

// --- objects ---------------------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    obj->live_ = !building_;
    sceneRoots_.push_back(std::move(obj));
    MarkVisualChange();
    return ref;
}

GameObject& Engine::Instantiate(const Prefab& prefab, std::string name, GameObject* parent) {
    GameObject& obj = parent ? parent->CreateChild(std::move(name)) : CreateObject(std::move(name));
    const bool live = obj.live_;
    // Build first, then wake: components see their fields set, as a cloned template would.
    obj.live_ = false;
    if (prefab) prefab(obj);
    if (live) ActivateBuiltObjects({&obj});
    return obj;
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : sceneRoots_) out.push_back(r.get());
    for (auto& r : keptRoots_) out.push_back(r.get());
    return out;
}

GameObject* Engine::FindObject(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // Several roots may share a name: for a/b, a first root a in which Find sees no b is passed
    // over for the next root a.
    for (GameObject* r : RootObjects()) {
        if (r->name() != head || r->IsDestroyPending()) continue;
        if (slash == std::string_view::npos) return r;
        if (GameObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

namespace {
void CollectCanvases(GameObject& obj, std::vector<Canvas*>& out) {
    if (auto* c = obj.GetComponent<Canvas>()) out.push_back(c);
    for (size_t i = 0; i < obj.ChildCount(); ++i) CollectCanvases(obj.Child(i), out);
}
void CollectCameras(GameObject& obj, std::vector<Camera*>& out) {
    if (auto* c = obj.GetComponent<Camera>()) out.push_back(c);
    for (size_t i = 0; i < obj.ChildCount(); ++i) CollectCameras(obj.Child(i), out);
}
}  // namespace

std::vector<Canvas*> Engine::CanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (GameObject* r : RootObjects()) CollectCanvases(*r, out);
    // Lowest sortOrder first, then the lower camera depth (0 without a camera), then the lower
    // Serial. Pairs of order and depth (0, 5), (0, 2), (-1, 9) come out as (-1, 9), (0, 2), (0,
    // 5).
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        const int da = a->worldCamera ? a->worldCamera->depth : 0;
        const int db = b->worldCamera ? b->worldCamera->depth : 0;
        if (da != db) return da < db;
        return a->Serial() < b->Serial();
    });
    return out;
}

std::vector<Camera*> Engine::CamerasInDepthOrder() const {
    std::vector<Camera*> out;
    for (GameObject* r : RootObjects()) CollectCameras(*r, out);
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

// --- destruction -----------------------------------------------------------------------------------

void Engine::QueueDestroy(GameObject& obj) {
    obj.destroyPending_ = true;
    destroyObjects_.emplace_back(&obj);
}

void Engine::QueueDestroy(Component& c) {
    c.destroyPending_ = true;
    destroyComponents_.emplace_back(&c);
}

void Engine::DisableTree(GameObject& obj) {
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (c.enabledCalled_) UnregisterEnabled(c);
    }
    for (size_t i = 0; i < obj.children_.size(); ++i) DisableTree(*obj.children_[i]);
}

void Engine::ProcessDestroyQueue() {
    if (destroyObjects_.empty() && destroyComponents_.empty()) return;
    // Destroy hooks may destroy more: loop until nothing is left.
    for (int round = 0; round < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        // Moved out so that hooks can queue more while this batch is worked through; components
        // they add wait for the next round.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps) {
            Component* c = r.Get();
            if (!c) continue;
            GameObject& owner = c->gameObject();
            if (c->enabledCalled_) UnregisterEnabled(*c);
            if (c->awakened_) c->OnDestroy();
            auto& list = owner.components_;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) {
                // Taken out of the list before it is deleted, so its destructor does not run
                // inside the erase.
                auto dying = std::move(*it);
                list.erase(it);
            }
            owner.MarkVisualChange();
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objs) {
            GameObject* o = r.Get();
            if (!o) continue;
            // An ancestor's destruction in this batch removes the whole subtree anyway.
            if (o->live_) DisableTree(*o);
            // A live subtree was disabled as a whole above, so its OnDisable hooks come before its
            // first OnDestroy. Parents are visited before their children, and marking a component
            // pending first keeps its hook from running twice.
            std::vector<GameObject*> stack{o};
            while (!stack.empty()) {
                GameObject* cur = stack.back();
                stack.pop_back();
                cur->destroyPending_ = true;
                for (size_t i = 0; i < cur->components_.size(); ++i) {
                    Component& c = *cur->components_[i];
                    if (c.awakened_ && !c.destroyPending_) {
                        c.destroyPending_ = true;
                        c.OnDestroy();
                    }
                }
                for (auto& ch : cur->children_) stack.push_back(ch.get());
            }
            if (Ref<GameObject>(o)) {
                auto dying = o->DetachFromParent();
                MarkVisualChange();
            }
        }
    }
    // Tasks started elsewhere on the coroutines of what just died.
    tasks_.StopOrphaned();
}

// --- scenes ----------------------------------------------------------------------------------------

void Engine::UnloadScene() {
    for (auto& r : sceneRoots_) QueueDestroy(*r);
    ProcessDestroyQueue();
    sceneRoots_.clear();
}

void Engine::ActivateBuiltObjects(std::vector<GameObject*> roots) {
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    std::function<void(GameObject&)> setLive = [&](GameObject& o) {
        o.live_ = true;
        for (auto& ch : o.children_) setLive(*ch);
    };
    for (auto& r : refs)
        if (r) setLive(*r);
    // All creation hooks first, then all enable hooks: a component's enable hook can rely on every
    // single instance of the scene being set.
    for (auto& r : refs)
        if (r) AwakeTree(*r);
    for (auto& r : refs)
        if (r) EnableTree(*r);
    MarkVisualChange();
}

void Engine::AwakeTree(GameObject& obj) {
    if (!obj.activeInHierarchy_) return;
    // Walked by index with the size read anew each time, since Awake may add components; those are
    // woken in the same pass.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (!c.awakened_ && !c.destroyPending_) {
            c.awakened_ = true;
            c.Awake();
        }
    }
    for (size_t i = 0; i < obj.children_.size(); ++i) AwakeTree(*obj.children_[i]);
}

void Engine::EnableTree(GameObject& obj) {
    if (!obj.activeInHierarchy_) return;
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        // The active state is tested again for each component, as an earlier OnEnable may have
        // switched the object off.
        if (c.awakened_ && c.enabled_ && !c.enabledCalled_ && !c.destroyPending_ && obj.activeInHierarchy_)
            RegisterEnabled(c);
    }
    for (size_t i = 0; i < obj.children_.size(); ++i) EnableTree(*obj.children_[i]);
}

double Engine::NextDueTime() const { return NextDue(true); }

double Engine::NextDueTimeBesidesSound() const { return NextDue(false); }

// Returns time_ when a frame is needed at once and infinity when nothing is waiting. With
// countSound false, playing sound alone asks for no frame.
double Engine::NextDue(bool countSound) const {
    if (frameRequested_ || !tweens_.Empty() || (countSound && audio_.AnyPlaying()) || scenes_.IsLoading() ||
        input_.HasQueued() || !pendingStart_.empty() || !destroyObjects_.empty())
        return time_;
    double due = std::numeric_limits<double>::infinity();
    const double taskDue = tasks_.NextDue();
    // Tasks keep a clock of their own, so only the time left is carried over: a task due at 12.5
    // on a clock at 12, with time_ at 40, gives 40.5. An overdue one gives time_.
    if (std::isfinite(taskDue)) due = std::min(due, time_ + std::max(0.0, taskDue - tasks_.Clock()));
    for (auto& d : delayed_)
        if (!d.cancelled && d.live->object) due = std::min(due, std::max(time_, d.due));
    return due;
}

}  // namespace engine
