#pragma once
// Plain values a game keeps for as long as its engine runs (across scene loads), one slot per type.
// Each engine has its own, so two engines in one process never share a score or a switch.
//
//   struct MyValues { int score = 0; };
//   engine.values().Get<MyValues>().score += 5;   // default-constructed on first use

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

class EngineValues {
public:
    // The engine's value of type T, default-constructed on first use; the reference stays valid for the
    // engine's lifetime.
    template <class T>
    T& Get() {
        auto& slot = slots_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
};

}  // namespace engine
