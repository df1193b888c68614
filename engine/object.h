#pragma once
// Scene objects, components and weak references.
//
// A scene owns its root objects; an object owns its children and its components. Every reference from
// one object to another is a Ref<T>, which reads as empty once its target is destroyed, so a missing
// reference is always detectable and never dangles.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/transform.h"

namespace engine {

class Engine;
class GameObject;
class Component;
class Task;
class TaskHandle;
struct PointerEvent;

// Shared between an object and every weak reference to it; `object` is cleared when the object dies.
struct Liveness {
    void* object = nullptr;
};

// Base of everything a Ref can point at.
class Object {
public:
    Object() : live_(std::make_shared<Liveness>(Liveness{this})) {}
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { live_->object = nullptr; }
    const std::shared_ptr<Liveness>& LivenessToken() const { return live_; }

private:
    std::shared_ptr<Liveness> live_;
};

// Weak reference to an Object subclass. Empty when default-constructed or when the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    T* Get() const { return live_ && live_->object ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset(T* target = nullptr) {
        ptr_ = target;
        live_ = target ? static_cast<const Object*>(target)->LivenessToken() : nullptr;
    }

private:
    std::shared_ptr<Liveness> live_;
    T* ptr_ = nullptr;
};

// A prefab is a builder: it fills a freshly created object with components and children.
using Prefab = std::function<void(GameObject&)>;

// Bit mask of the pointer notifications a component wants (see Component::PointerEvents).
enum PointerEventMask : uint32_t {
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kBeginDrag = 1u << 3,
    kDrag = 1u << 4,
    kEndDrag = 1u << 5,
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    // The object this component is attached to (null only while it is being constructed).
    GameObject* owner() const { return owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    // Turning a component on or off calls OnEnable/OnDisable when its object is active in the hierarchy.
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    // Removes this component from its object at the end of the frame (the object stays).
    void Destroy();
    bool IsDestroyPending() const { return destroyPending_; }

    // Lifecycle hooks, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine calls these only on components whose class (or a base between it and Component)
    // overrides them; an override may call the empty default.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Pointer notifications. A component receives only those named in PointerEvents().
    virtual uint32_t PointerEvents() const { return 0; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

    // Frame tasks owned by this component: stopped when it is disabled, its object deactivated or destroyed.
    TaskHandle StartCoroutine(Task task);
    void StopCoroutine(const TaskHandle& handle);
    void StopAllCoroutines();

    // Delayed calls by name; they survive deactivation and die with the component.
    void Invoke(std::string name, float delaySeconds, std::function<void()> fn);
    void InvokeRepeating(std::string name, float delaySeconds, float intervalSeconds,
                         std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

private:
    friend class GameObject;
    friend class Engine;
    friend class TaskScheduler;
    GameObject* owner_ = nullptr;
    int runningTasks_ = 0;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyPending_ = false;
    // Index in each of the engine's per-frame call lists (update, late update, fixed update), -1 when off.
    int frameSlot_[3] = {-1, -1, -1};
    // The class does not override that call: never list it again.
    bool noFrameCall_[3] = {false, false, false};
};

class GameObject : public Object {
public:
    GameObject(Engine& engine, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Engine& engine() const { return *engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    GameObject& Child(size_t index) const { return *children_[index]; }
    // Creates an empty child at the end of this object's children (drawn last, on top).
    GameObject& CreateChild(std::string name);
    // Creates a child from a prefab.
    GameObject& Instantiate(const Prefab& prefab, std::string name);
    // Moves this object under `newParent` (nullptr: a root of its scene) as the last child.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Path of child names separated by '/', relative to this object; nullptr when absent.
    GameObject* Find(std::string_view path) const;
    // The names from the root down to this object, separated by '/'.
    std::string Path() const;
    bool IsChildOf(const GameObject& ancestor) const;

    // Activity.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto comp = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *comp;
        // Known from the class: a call named only by Component is the empty default. A call the class
        // hides from us (declared private) stays listed.
        comp->noFrameCall_[0] = requires {
            requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        };
        comp->noFrameCall_[1] = requires {
            requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        };
        comp->noFrameCall_[2] = requires {
            requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        };
        AttachComponent(std::move(comp));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    // Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(size_t i) const { return *components_[i]; }

    // Destruction happens at the end of the frame.
    void Destroy();
    bool IsDestroyPending() const { return destroyPending_; }
    // Keeps this root object alive across scene loads.
    void DontDestroyOnLoad();
    bool IsPersistent() const;

    // Marks something visible as changed, so that the front end draws the next frame.
    void MarkVisualChange() const;

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    void AttachComponent(std::unique_ptr<Component> comp);
    void UpdateActiveInHierarchy(bool parentActive);
    void SetSceneSlot(int slot);
    std::unique_ptr<GameObject> DetachFromParent();

    Engine* engine_;
    std::string name_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool live_ = false;  // part of a loaded scene: lifecycle calls are made
    int sceneSlot_ = 0;  // 0: the loaded scene, 1: objects kept across loads
};

}  // namespace engine
