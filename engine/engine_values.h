#pragma once
// Plain values a game keeps for as long as its engine runs (across scene loads), one slot per type.
// Each engine has its own, so two engines in one process never share a score or a switch.
//
//   struct MyValues { int score = 0; };
//   engine.values().Get<MyValues>().score += 5;   // default-constructed on first use

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class EngineValues {
public:
    EngineValues() = default;
    EngineValues(const EngineValues&) = delete;
    EngineValues& operator=(const EngineValues&) = delete;
    // Values go in the reverse order of their first use, so a value may rely on any value it asked for
    // while being made (a cache's background work on a library made before it, for instance).
    ~EngineValues() {
        while (!order_.empty()) order_.pop_back();
    }

    // The engine's value of type T, default-constructed on first use; the reference stays valid for the
    // engine's lifetime.
    template <class T>
    T& Get() {
        void*& slot = slots_[std::type_index(typeid(T))];
        if (!slot) {
            // Made before its slot is filled: T's constructor may ask for other values.
            auto value = std::make_shared<T>();
            order_.push_back(value);
            slots_[std::type_index(typeid(T))] = value.get();
            return *value;
        }
        return *static_cast<T*>(slot);
    }

private:
    std::unordered_map<std::type_index, void*> slots_;
    std::vector<std::shared_ptr<void>> order_;  // owners, in order of first use
};

}  // namespace engine
