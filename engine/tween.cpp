/*
 * Keeps a list of running tweens and advances each along its curve once per Step. The list and the
 * returned handle share one TweenState, so an ease, delay or completion callback set on the handle
 * after creation still reaches the tween. Step and the completing form of Kill both end a tween
 * through Finish. A finished or killed tween is only marked done; Step erases marked entries after
 * its loop.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"

namespace engine {

namespace {
// Seconds of slack, so rounding does not cost a frame: a 0.5 s tween at 0.499995 s elapsed already
// finishes.
constexpr double kTimeEpsilon = 1e-5;
constexpr float kPi = 3.14159265358979f;

float OutBounce(float t) {
    const float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are returned exactly because some formulas miss them: InExpo at 0 would give 2^-10.
    // In between, the Back curves leave [0, 1]; InBack at 0.5 gives about -0.088.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InExpo:
            return std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::OutBounce:
            return OutBounce(t);
    }
    return t;
}

std::shared_ptr<TweenState> Tweens::NewState(const Object& target, float duration) {
    auto s = std::make_shared<TweenState>();
    // The token tells whether the target still lives, while the key is an address used only for
    // comparison.
    s->target = target.LivenessToken();
    s->targetKey = &target;
    s->startTime = now_;
    s->startFrame = frame_;
    s->duration = std::max(0.f, duration);
    return s;
}

TweenHandle Tweens::Add(std::shared_ptr<TweenState> s) {
    tweens_.push_back(s);
    return TweenHandle(std::move(s));
}

void Tweens::Finish(TweenState& s) {
    if (s.done) return;
    // A tween completed before its first step has not read its start value yet, and apply needs
    // it.
    if (!s.begun) {
        s.begun = true;
        if (s.begin) s.begin();
    }
    // Set before the callbacks run, so a callback that completes this tween again returns at the
    // top.
    s.done = true;
    if (s.apply) s.apply(1.f);
    if (s.onComplete) {
        // Run from a local, so the callback may set a new OnComplete without destroying the
        // function being executed.
        auto fn = std::move(s.onComplete);
        fn();
    }
}

void Tweens::Step(double now, uint64_t frame) {
    SetClock(now, frame);
    // Tweens added by callbacks lie past n and wait for the next frame.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        auto s = tweens_[i];  // a callback may add tweens and reallocate the list
        if (s->done) continue;
        if (!s->target->object) {
            s->done = true;
            continue;
        }
        if (s->startFrame >= frame) continue;
        // A tween started at 2.0 with delay 0.5 and duration 1 begins at 2.5 and ends at 3.5.
        const double elapsed = now - s->startTime - s->delay;
        if (elapsed < -kTimeEpsilon) continue;
        if (!s->begun) {
            s->begun = true;
            if (s->begin) s->begin();
        }
        // A duration of 0 ends here as soon as it is due, so the division below never sees it.
        if (elapsed + kTimeEpsilon >= s->duration) {
            Finish(*s);
        } else {
            s->apply(Evaluate(s->ease, static_cast<float>(elapsed / s->duration)));
        }
    }
    std::erase_if(tweens_, [](auto& s) { return s->done; });
}

void Tweens::Kill(const Object& target, bool complete) {
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
        auto s = tweens_[i];
        if (s->done || s->targetKey != &target) continue;
        if (complete)
            Finish(*s);
        else
            s->done = true;
    }
}

void Tweens::Kill(const TweenHandle& handle, bool complete) {
    auto& s = handle.State();
    if (!s || s->done) return;
    if (complete)
        Finish(*s);
    else
        s->done = true;
}

bool Tweens::IsTweening(const Object& target) const {
    // A tween whose target is gone no longer counts, even before Step has marked it done.
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](auto& s) { return !s->done && s->targetKey == &target && s->target->object; });
}

size_t Tweens::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](auto& s) { return !s->done; }));
}

TweenHandle Tweens::MoveWorld(GameObject& obj, Vec3 to, float duration) {
    // The lambdas keep a bare pointer; Step drops a tween whose target is gone before calling
    // them.
    Transform* t = &obj.transform();
    return ValueFrom<Vec3>(
        obj, [t] { return t->position(); }, to, duration, [t](Vec3 v) { t->SetPosition(v); });
}

TweenHandle Tweens::MoveLocal(GameObject& obj, Vec3 to, float duration) {
    Transform* t = &obj.transform();
    return ValueFrom<Vec3>(
        obj, [t] { return t->localPosition(); }, to, duration, [t](Vec3 v) { t->SetLocalPosition(v); });
}

TweenHandle Tweens::MoveLocalX(GameObject& obj, float to, float duration) {
    Transform* t = &obj.transform();
    return ValueFrom<float>(
        obj, [t] { return t->localPosition().x; }, to, duration,
        [t](float x) {
            // Read afresh on each step, so changes made to y and z meanwhile survive.
            Vec3 p = t->localPosition();
            p.x = x;
            t->SetLocalPosition(p);
        });
}

TweenHandle Tweens::MoveAnchored(GameObject& obj, Vec2 to, float duration) {
    Transform* t = &obj.transform();
    return ValueFrom<Vec2>(
        obj, [t] { return t->anchoredPosition(); }, to, duration, [t](Vec2 v) { t->SetAnchoredPosition(v); });
}

TweenHandle Tweens::Scale(GameObject& obj, Vec3 to, float duration) {
    Transform* t = &obj.transform();
    return ValueFrom<Vec3>(
        obj, [t] { return t->localScale(); }, to, duration, [t](Vec3 v) { t->SetLocalScale(v); });
}

}  // namespace engine
