#pragma once
// The single-instance base of the games' controllers, scoped to one engine.
//
//   class GameManager : public Games::SingleInstance<GameManager> { ... };
//   GameManager::Instance(engine())   // the engine's current GameManager, or nullptr
//   class ViewWelcome : public Games::SingleInstance<ViewWelcome, UIView> { ... };   // another base
//
// When a component wakes:
//  - with IsPersistence set: the first instance of its class stays and its object survives scene loads;
//    a later duplicate destroys its own object and never becomes the instance;
//  - without IsPersistence: it becomes the instance, replacing any earlier one.
// When a component is destroyed it clears the instance only if it is the instance, so a duplicate that
// removes itself leaves the survivor in place.
//
// Subclasses that override Awake or OnDestroy call the base first; after the base Awake,
// IsTheInstance() tells whether the component should go on (false: a duplicate on its way out).

#include <type_traits>

#include "engine/engine.h"
#include "engine/instance_registry.h"
#include "engine/object.h"

namespace Games {

// Base: the component class T would derive from otherwise (engine::Component or one of its subclasses);
// its Awake and OnDestroy run before the single-instance rule's.
template <class T, class Base = engine::Component>
class SingleInstance : public Base {
    static_assert(std::is_base_of_v<engine::Component, Base>);

public:
    using engine::Component::engine;
    using engine::Component::gameObject;
    using engine::Component::owner;

    // Set by the scene before the component wakes.
    bool IsPersistence = false;

    // The current instance of T in that engine; never creates one.
    static T* Instance(const engine::Engine& e) { return e.instances().template Get<T>(); }
    // The same; the Ludo controllers call it by this name.
    static T* instance(const engine::Engine& e) { return Instance(e); }

    bool IsTheInstance() const { return owner() && engine().instances().template Get<T>() == Self(); }

    void Awake() override {
        Base::Awake();
        auto& reg = engine().instances();
        T* current = reg.template Get<T>();
        if (IsPersistence) {
            if (current && current != Self()) {
                gameObject().Destroy();
                return;
            }
            if (!gameObject().parent()) gameObject().DontDestroyOnLoad();
            reg.template Set<T>(Self());
        } else {
            reg.template Set<T>(Self());
        }
    }

    void OnDestroy() override {
        Base::OnDestroy();
        engine().instances().template ClearIf<T>(Self());
    }

private:
    T* Self() { return static_cast<T*>(this); }
    const T* Self() const { return static_cast<const T*>(this); }
};

}  // namespace Games
