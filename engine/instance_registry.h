#pragma once
// Single instances of an engine, one slot per component class. Each engine has its own registry, so two
// engines in one process never reach each other's controllers.

#include <memory>
#include <type_traits>
#include <unordered_map>

#include "engine/object.h"

namespace engine {

class InstanceRegistry {
    // One distinct address per class, so a lookup hashes a pointer instead of a type's mangled name
    // (controllers are looked up every frame).
    template <class T>
    static inline char kKey = 0;
    template <class T>
    static const void* Key() {
        return &kKey<std::remove_cv_t<T>>;
    }

public:
    // The registered instance of T, or nullptr (none registered, or it has been destroyed).
    template <class T>
    T* Get() const {
        auto it = slots_.find(Key<T>());
        if (it == slots_.end()) return nullptr;
        return static_cast<T*>(it->second.Get());
    }
    // Makes `instance` the registered instance of T, replacing any earlier one; nullptr clears the slot.
    template <class T>
    void Set(T* instance) {
        if (instance)
            slots_[Key<T>()] = Ref<Component>(static_cast<Component*>(instance));
        else
            slots_.erase(Key<T>());
    }
    // Clears the slot of T only if `instance` is the one registered there.
    template <class T>
    void ClearIf(const T* instance) {
        auto it = slots_.find(Key<T>());
        if (it != slots_.end() && it->second.Get() == static_cast<const Component*>(instance))
            slots_.erase(it);
    }

    // This engine's one T (an event list shared by every object of a kind, say), made on first use and
    // destroyed with the engine. T is usually a small tag type deriving from a CallbackList.
    template <class T>
    T& Shared() {
        auto& slot = shared_[Key<T>()];
        if (!slot) slot = std::shared_ptr<void>(std::make_shared<T>());
        return *static_cast<T*>(slot.get());
    }

private:
    std::unordered_map<const void*, Ref<Component>> slots_;
    std::unordered_map<const void*, std::shared_ptr<void>> shared_;
};

}  // namespace engine
