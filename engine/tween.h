#pragma once
// Tweens: one value animated from a start to an end over a duration with an easing curve.
//
// Every tween is bound to a target object; it vanishes when the target is destroyed, and the tweens of
// a target can be killed or completed at once. Timing: a tween started in frame F is first stepped in
// frame F + 1 with the time elapsed since F, and completes (end value, then the completion callback) in
// the first frame whose game time has reached its start plus its duration (within 10 microseconds).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InExpo,
    OutExpo,
    InOutExpo,
    InOutSine,
    OutBounce,
};
inline constexpr Ease kDefaultEase = Ease::OutExpo;

// Maps t in [0, 1] to the eased fraction; 0 -> 0 and 1 -> 1 for every curve.
float Evaluate(Ease ease, float t);

template <class T>
T LerpValue(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}

struct TweenState {
    std::shared_ptr<Liveness> target;
    const void* targetKey = nullptr;
    double startTime = 0;
    uint64_t startFrame = 0;
    float duration = 0;
    float delay = 0;
    Ease ease = kDefaultEase;
    bool begun = false;
    bool done = false;
    std::function<void()> begin;       // captures "from" values when the tween begins
    std::function<void(float)> apply;  // eased fraction -> value -> update callback
    std::function<void()> onComplete;
};

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}
    TweenHandle& SetEase(Ease e) {
        if (s_) s_->ease = e;
        return *this;
    }
    TweenHandle& SetDelay(float seconds) {
        if (s_) s_->delay = seconds;
        return *this;
    }
    TweenHandle& OnComplete(std::function<void()> fn) {
        if (s_) s_->onComplete = std::move(fn);
        return *this;
    }
    bool IsActive() const { return s_ && !s_->done; }
    const std::shared_ptr<TweenState>& State() const { return s_; }

private:
    std::shared_ptr<TweenState> s_;
};

class Transform;

class Tweens {
public:
    // A tween of any value with + - and * float, from `from` to `to`, calling `onUpdate` on every step.
    template <class T>
    TweenHandle Value(const Object& target, T from, T to, float duration, std::function<void(T)> onUpdate) {
        auto s = NewState(target, duration);
        s->apply = [from, to, fn = std::move(onUpdate)](float e) {
            if (fn) fn(LerpValue(from, to, e));
        };
        return Add(std::move(s));
    }
    // A tween whose start value is read when it begins (its first step), like a move from "wherever it is".
    template <class T>
    TweenHandle ValueFrom(const Object& target, std::function<T()> read, T to, float duration,
                          std::function<void(T)> write) {
        auto s = NewState(target, duration);
        auto from = std::make_shared<T>();
        s->begin = [from, read = std::move(read)] { *from = read(); };
        s->apply = [from, to, fn = std::move(write)](float e) { fn(LerpValue(*from, to, e)); };
        return Add(std::move(s));
    }

    // Conveniences on an object's transform; the object is the target.
    TweenHandle MoveWorld(GameObject& obj, Vec3 to, float duration);
    TweenHandle MoveLocal(GameObject& obj, Vec3 to, float duration);
    TweenHandle MoveLocalX(GameObject& obj, float to, float duration);
    TweenHandle MoveAnchored(GameObject& obj, Vec2 to, float duration);
    TweenHandle Scale(GameObject& obj, Vec3 to, float duration);

    // Stops every tween of the target; with `complete`, each first jumps to its end and completes.
    void Kill(const Object& target, bool complete = false);
    void Kill(const TweenHandle& handle, bool complete = false);
    bool IsTweening(const Object& target) const;
    size_t ActiveCount() const;
    bool Empty() const { return tweens_.empty(); }

    void Step(double now, uint64_t frame);
    void Clear() { tweens_.clear(); }

    // Set by the engine so new tweens know when they start.
    void SetClock(double now, uint64_t frame) {
        now_ = now;
        frame_ = frame;
    }

private:
    std::shared_ptr<TweenState> NewState(const Object& target, float duration);
    TweenHandle Add(std::shared_ptr<TweenState> s);
    static void Finish(TweenState& s);

    std::vector<std::shared_ptr<TweenState>> tweens_;
    double now_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
