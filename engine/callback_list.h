#pragma once
// A list of procedures invoked together with the same arguments, in order of subscription.
//
// Member procedures are added and removed by identity (object + member function), so a component can
// unsubscribe exactly what it subscribed:
//     Token::MoveToken(engine()).Add<&BoardManager::MoveToken>(*this);
//     Token::MoveToken(engine()).Remove<&BoardManager::MoveToken>(*this);
// Free functions and lambdas are added with a Subscription id that removes them again, tied to an owner
// object (removed once the owner has died), or through a Connection that removes them when it goes out
// of scope (a test's lambda that captures its stack stays subscribed no longer than the stack lives).
// A procedure whose object has been destroyed is skipped. Invoke walks a snapshot, so procedures may
// add or remove entries (their own included) while the list is being invoked.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"

namespace engine {

// Removes one subscription from its list when destroyed (or on Disconnect); harmless if the list has
// gone first. Move-only.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<void> list, std::function<void()> remove)
        : list_(std::move(list)), remove_(std::move(remove)) {}
    Connection(Connection&& o) noexcept = default;
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            list_ = std::move(o.list_);
            remove_ = std::move(o.remove_);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }
    void Disconnect() {
        if (remove_ && !list_.expired()) remove_();
        remove_ = nullptr;
        list_.reset();
    }

private:
    std::weak_ptr<void> list_;
    std::function<void()> remove_;
};

template <class... Args>
class CallbackList {
public:
    using Subscription = uint64_t;

    CallbackList() = default;
    // A list belongs to its place: copies and moves start empty, with no connections of their own.
    CallbackList(const CallbackList&) {}
    CallbackList& operator=(const CallbackList&) { return *this; }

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
    // A procedure that lives as long as `owner`: skipped, and dropped, once the owner has died.
    Subscription Add(const Object& owner, std::function<void(Args...)> fn) {
        const Subscription id = Add(std::move(fn));
        entries_.back().live = owner.LivenessToken();
        return id;
    }
    // A procedure subscribed until the returned Connection goes.
    [[nodiscard]] Connection Subscribe(std::function<void(Args...)> fn) {
        const Subscription id = Add(std::move(fn));
        return Connection(token_, [this, id] { Remove(id); });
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
        bool dead = false;
        for (const Entry& e : snapshot) {
            if (e.live && !e.live->object) {
                dead = true;
            } else if (e.fn) {
                (*e.fn)(args...);
            } else {
                e.thunk(e.object, args...);
            }
        }
        if (dead) std::erase_if(entries_, [](const Entry& e) { return e.live && !e.live->object; });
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

    mutable std::vector<Entry> entries_;
    Subscription nextId_ = 1;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);  // expires with the list
};

}  // namespace engine
