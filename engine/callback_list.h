#pragma once
// A list of procedures invoked together with the same arguments, in order of subscription.
//
// Member procedures are added and removed by identity (object + member function), so a component can
// unsubscribe exactly what it subscribed:
//     Token::MoveToken.Add<&BoardManager::MoveToken>(*this);
//     Token::MoveToken.Remove<&BoardManager::MoveToken>(*this);
// Free functions and lambdas are added with a Subscription id that removes them again.
// A procedure whose object has been destroyed is skipped. Invoke walks a snapshot, so procedures may
// add or remove entries (their own included) while the list is being invoked.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"

namespace engine {

template <class... Args>
class CallbackList {
public:
    using Subscription = uint64_t;

    template <auto Method, class T>
    void Add(T& object) {
        Entry e;
        e.thunk = &Thunk<Method, T>;
        e.object = &object;
        if constexpr (std::is_base_of_v<Object, T>)
            e.live = static_cast<const Object&>(object).LivenessToken();
        entries_.push_back(std::move(e));
    }
    // Removes the most recent subscription of this member procedure on this object; nothing if absent.
    template <auto Method, class T>
    bool Remove(T& object) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->thunk == &Thunk<Method, T> && it->object == &object) {
                entries_.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    template <auto Method, class T>
    bool Contains(T& object) const {
        return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
            return e.thunk == &Thunk<Method, T> && e.object == &object;
        });
    }

    Subscription Add(std::function<void(Args...)> fn) {
        Entry e;
        e.fn = std::make_shared<std::function<void(Args...)>>(std::move(fn));
        e.id = nextId_++;
        entries_.push_back(std::move(e));
        return entries_.back().id;
    }
    bool Remove(Subscription id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id && it->fn) {
                entries_.erase(it);
                return true;
            }
        return false;
    }

    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (e.fn) {
                (*e.fn)(args...);
            } else if (!e.live || e.live->object) {
                e.thunk(e.object, args...);
            }
        }
    }

    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

private:
    struct Entry {
        void (*thunk)(void*, Args...) = nullptr;
        void* object = nullptr;
        std::shared_ptr<Liveness> live;
        std::shared_ptr<std::function<void(Args...)>> fn;
        Subscription id = 0;
    };
    template <auto Method, class T>
    static void Thunk(void* object, Args... args) {
        (static_cast<T*>(object)->*Method)(args...);
    }

    std::vector<Entry> entries_;
    Subscription nextId_ = 1;
};

}  // namespace engine
