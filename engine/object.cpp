/*
 * Implements the object tree: game objects own their components and children, and a transform
 * works out its size and place on demand by walking up its parents, with nothing cached. Component
 * callbacks hang on shared flags: Awake runs once, when a component is first on a live, active
 * object, and registration with the engine also needs it enabled. Attaching, enabling and
 * activating each check those flags, and check them again after Awake, which can change them.
 * Activity and scene slot are pushed down the subtree when an object is moved or switched.
 */
#include "engine/object.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/task.h"

namespace engine {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

// --- Transform -------------------------------------------------------------------------------------

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

void Transform::Changed() const { owner_->MarkVisualChange(); }

// An equal value returns early, so setting the same position every frame does not count as a
// visual change.
void Transform::SetAnchoredPosition(Vec2 p) {
    if (p == anchoredPosition_) return;
    anchoredPosition_ = p;
    Changed();
}

void Transform::SetSizeDelta(Vec2 s) {
    if (s == sizeDelta_) return;
    sizeDelta_ = s;
    Changed();
}

// The size delta is kept, so a changed anchor span still changes the size. Example: in a parent
// 100 wide with pivot 0.5, moving both x anchors from 0.5 to 0 shifts the reference from 0 to -50,
// so a local x of 10 turns the anchored x from 10 into 60.
void Transform::SetAnchors(Vec2 min, Vec2 max) {
    // Keep the object where it is: the anchored position is relative to the anchors.
    const Vec3 local = localPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    SetLocalPosition(local);
    Changed();
}

// Unlike SetAnchors this keeps the anchored position, not the place: the rectangle shifts around
// its pivot point.
void Transform::SetPivot(Vec2 p) {
    pivot_ = p;
    Changed();
}

// Makes the rectangle match the parent's exactly, whatever the pivot.
void Transform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {};
    sizeDelta_ = {};
    Changed();
}

// The size delta is added to the part of the parent spanned by the anchors: with anchors 0 to 1 in
// a parent 200 wide, a delta of -20 gives 180. With equal anchors, or without a parent, the delta
// is the size itself.
Vec2 Transform::RectSize() const {
    const Transform* p = parent();
    const Vec2 parentSize = p ? p->RectSize() : Vec2{};
    return sizeDelta_ + Mul(anchorMax_ - anchorMin_, parentSize);
}

// The pivot is the local origin: size 100 with pivot 0.5 runs from -50 to 50.
Rect Transform::LocalRect() const {
    const Vec2 size = RectSize();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 Transform::AnchorReference() const {
    const Transform* p = parent();
    if (!p) return {};
    const Vec2 parentSize = p->RectSize();
    const Vec2 parentMin = Mul(-p->pivot_, parentSize);
    const Vec2 refNorm = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return parentMin + Mul(refNorm, parentSize);
}

Vec3 Transform::localPosition() const { return {AnchorReference() + anchoredPosition_, localZ_}; }

void Transform::SetLocalPosition(Vec3 p) {
    // The reverse of localPosition(): only the offset from the anchors is stored, so the object
    // follows when its parent is resized.
    const Vec2 anchored = p.xy() - AnchorReference();
    if (anchored == anchoredPosition_ && p.z == localZ_) return;
    anchoredPosition_ = anchored;
    localZ_ = p.z;
    Changed();
}

void Transform::SetLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    Changed();
}

void Transform::SetLocalRotation(float degrees) {
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    Changed();
}

Affine2 Transform::LocalMatrix() const {
    return Affine2::Trs(localPosition().xy(), localRotation_, {localScale_.x, localScale_.y});
}

// The parent's matrix stands on the left, so a point passes through this object's own matrix first
// and the root's last.
Affine2 Transform::WorldMatrix() const {
    const Transform* p = parent();
    return p ? p->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::position() const {
    const Affine2 m = WorldMatrix();
    float z = 0;
    // Depth is a plain sum up the chain; parent scale and rotation do not affect it, and
    // SetPosition subtracts the parent's depth to match.
    for (const Transform* t = this; t; t = t->parent()) z += t->localZ_;
    return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    const Vec2 local = p->InverseTransformPoint(world.xy());
    SetLocalPosition({local, world.z - p->position().z});
}

// --- Component -------------------------------------------------------------------------------------

Component::~Component() {
    // The engine is reached through the owner, so components must be destroyed while their object
    // still exists. One that was never attached has nothing to undo.
    if (owner_) {
        Engine& e = owner_->engine();
        if (enabledCalled_ || frameSlot_[0] >= 0 || frameSlot_[1] >= 0 || frameSlot_[2] >= 0)
            e.UnregisterEnabled(*this);
        if (runningTasks_ > 0) e.StopOwnedTasks(*this);
    }
}

Transform& Component::transform() const { return owner_->transform(); }

void Component::Update() {}
void Component::LateUpdate() {}
void Component::FixedUpdate() {}
Engine& Component::engine() const { return owner_->engine(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

// The flag is stored even when no callback can run yet; on an inactive object
// UpdateActiveInHierarchy acts on it later. Changing the flag requires an owner.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    owner_->MarkVisualChange();
    if (!owner_->live_ || !owner_->activeInHierarchy_ || destroyPending_) return;
    if (on) {
        if (!awakened_) {
            // Set before the call, so that toggling the component inside Awake cannot run Awake a
            // second time.
            awakened_ = true;
            Awake();
        }
        // Awake may have disabled this component again, or already had it registered through a
        // nested call.
        if (enabled_ && !enabledCalled_) engine().RegisterEnabled(*this);
    } else if (enabledCalled_) {
        engine().UnregisterEnabled(*this);
    }
}

void Component::Destroy() {
    if (destroyPending_ || !owner_) return;
    engine().QueueDestroy(*this);
}

TaskHandle Component::StartCoroutine(Task task) {
    // Only the object's activity counts: a disabled component on an active object can still start
    // a task. On failure the caller gets an empty handle.
    if (!owner_ || !owner_->activeInHierarchy()) {
        if (owner_)
            engine().log().Warning("a frame task could not start: object \"" + owner_->name() +
                                   "\" is inactive");
        return {};
    }
    return engine().tasks().Start(std::move(task), this);
}

void Component::StopCoroutine(const TaskHandle& handle) { engine().tasks().Stop(handle); }
void Component::StopAllCoroutines() { engine().tasks().StopAllOf(this); }

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
    // The interval of -1 sets a single call apart from a repeating one; InvokeRepeating raises
    // negative intervals to 0 so that they cannot be mistaken for it.
    engine().AddDelayedCall(*this, std::move(name), delaySeconds, -1, std::move(fn));
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float intervalSeconds,
                                std::function<void()> fn) {
    engine().AddDelayedCall(*this, std::move(name), delaySeconds, std::max(0.f, intervalSeconds),
                            std::move(fn));
}

void Component::CancelInvoke(std::string_view name) { engine().CancelDelayedCalls(*this, name, false); }
void Component::CancelInvoke() { engine().CancelDelayedCalls(*this, {}, true); }
bool Component::IsInvoking(std::string_view name) const { return engine().HasDelayedCall(*this, name); }

// --- GameObject ------------------------------------------------------------------------------------

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Components go before children; each unregisters itself from the engine.
    components_.clear();
    children_.clear();
}

void GameObject::MarkVisualChange() const { engine_->MarkVisualChange(); }

// The child takes over its parent's live, scene and active state before it is listed. The returned
// reference stays valid when the list grows, since each child has its own heap allocation.
GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::make_unique<GameObject>(*engine_, std::move(name));
    GameObject& ref = *child;
    child->parent_ = this;
    child->live_ = live_;
    child->sceneSlot_ = sceneSlot_;
    child->activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(child));
    MarkVisualChange();
    return ref;
}

GameObject& GameObject::Instantiate(const Prefab& prefab, std::string name) {
    return engine_->Instantiate(prefab, std::move(name), this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> comp) {
    Component& c = *comp;
    // The owner must be set before Awake, which may use the transform or the engine.
    c.owner_ = this;
    components_.push_back(std::move(comp));
    MarkVisualChange();
    if (live_ && activeInHierarchy_) {
        c.awakened_ = true;
        c.Awake();
        // Awake can disable or destroy the component or deactivate the object, so every condition
        // is tested again.
        if (c.enabled_ && !c.enabledCalled_ && !c.destroyPending_ && activeInHierarchy_)
            engine_->RegisterEnabled(c);
    }
}

// Hands ownership to the caller, who must put the object into another list or it is destroyed.
// parent_ and the scene slot are left as they were; nullptr means the object was not in its
// expected list.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto& list = parent_ ? parent_->children_ : engine_->SceneRoots(sceneSlot_);
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    auto self = std::move(*it);
    list.erase(it);
    return self;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        SetAsLastSibling();
        return;
    }
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // would make a cycle
    // Taken before detaching, because both depend on the old parent chain.
    const Affine2 world = transform_.WorldMatrix();
    const Vec3 worldPos = transform_.position();
    auto self = DetachFromParent();
    if (!self) return;
    parent_ = newParent;
    if (newParent) {
        sceneSlot_ = newParent->sceneSlot_;
        newParent->children_.push_back(std::move(self));
    } else {
        engine_->SceneRoots(sceneSlot_).push_back(std::move(self));
    }
    // Passes the slot to all descendants, which may come from a different scene than the new
    // parent.
    SetSceneSlot(sceneSlot_);
    if (worldPositionStays) {
        const Affine2 parentWorld = newParent ? newParent->transform_.WorldMatrix() : Affine2{};
        // Local values are what remains after taking out the parent: world scale 2 under a parent
        // of scale 4 becomes 0.5, and 90 degrees under 30 becomes 60. A parent scale of 0 cannot
        // be divided out, so the world scale is used as it is.
        const Vec2 ps = parentWorld.Scale();
        const Vec2 ws = world.Scale();
        transform_.localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                  transform_.localScale_.z};
        transform_.localRotation_ = world.RotationDegrees() - parentWorld.RotationDegrees();
        transform_.SetPosition(worldPos);
    }
    MarkVisualChange();
    // Comes last, since it can run component callbacks, which should find the object fully placed.
    UpdateActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : engine_->SceneRoots(sceneSlot_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : engine_->SceneRoots(sceneSlot_);
    const int from = GetSiblingIndex();
    // Must precede the clamp, whose upper bound would be -1 for an empty list.
    if (from < 0) return;
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index is the final position, counted after removal: moving A to 2 in A, B, C leaves B,
    // C, then inserts at the end.
    list.insert(list.begin() + to, std::move(self));
    MarkVisualChange();
}

void GameObject::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : engine_->SceneRoots(sceneSlot_);
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Follows names down through direct children, inactive ones included; the first match wins. Empty
// parts are skipped, so "a//b" equals "a/b", and an empty path returns this object. A missing part
// gives nullptr.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part && !ch->destroyPending_) {
                next = ch.get();
                break;
            }
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

// An object is not its own child, which is why SetParent tests for that case separately.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    MarkVisualChange();
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // No change here means no change below, so the whole subtree can be skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (live_) {
        if (now) {
            // Goes by index and reads the size each time, because a callback may attach components
            // and reallocate the list.
            for (size_t i = 0; i < components_.size(); ++i) {
                Component& c = *components_[i];
                if (c.destroyPending_) continue;
                if (!c.awakened_) {
                    c.awakened_ = true;
                    c.Awake();
                }
                if (c.enabled_ && !c.enabledCalled_ && activeInHierarchy_) engine_->RegisterEnabled(c);
            }
        } else {
            for (size_t i = 0; i < components_.size(); ++i) {
                Component& c = *components_[i];
                if (c.enabledCalled_) engine_->UnregisterEnabled(c);
            }
        }
    }
    // Reads the member again instead of using the earlier result, as a callback above may have
    // switched this object meanwhile.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::Destroy() {
    if (destroyPending_) return;
    // Marked at once, so Find skips the object and repeated calls do nothing.
    destroyPending_ = true;
    engine_->QueueDestroy(*this);
}

void GameObject::DontDestroyOnLoad() {
    GameObject* root = this;
    while (root->parent_) root = root->parent_;
    // Slot 1 holds the objects that persist. The whole tree moves, since a child cannot outlive
    // its root.
    if (root->sceneSlot_ == 1) return;
    auto self = root->DetachFromParent();
    if (!self) return;
    // Only after detaching, which uses the old slot to find the list holding the root.
    root->SetSceneSlot(1);
    engine_->SceneRoots(1).push_back(std::move(self));
}

bool GameObject::IsPersistent() const { return sceneSlot_ == 1; }

void GameObject::SetSceneSlot(int slot) {
    sceneSlot_ = slot;
    for (auto& ch : children_) ch->SetSceneSlot(slot);
}

}  // namespace engine
