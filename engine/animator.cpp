/*
 * Runs a state machine that poses its object by calling each clip's sample function. Every Update
 * first tries the transitions, then advances the time, samples the pose and reports a clip that
 * has ended. Frames are requested only while something is left to do, so calls that change
 * parameters or the state request one themselves.
 */
#include "engine/animator.h"

#include "engine/engine.h"

namespace engine {

void Animator::AddState(std::string name, AnimationClip clip, float speed) {
    // Has to come before the next line, which moves `name` away.
    if (defaultState_.empty()) defaultState_ = name;
    states_[std::move(name)] = State{std::move(clip), speed};
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::Awake() {
    if (current_.empty() && !defaultState_.empty()) Enter(defaultState_);
}

void Animator::Play(const std::string& state) {
    Enter(state);
    if (owner()) engine().RequestFrame();
}

void Animator::Enter(const std::string& state) {
    auto it = states_.find(state);
    // An unknown name is ignored and the current state plays on.
    if (it == states_.end()) return;
    current_ = state;
    time_ = 0;
    endedSignalled_ = false;
    // Poses the object at once, so no frame shows the old state's last pose.
    if (it->second.clip.sample) it->second.clip.sample(gameObject(), 0);
}

bool Animator::IsAnimating() const {
    auto it = states_.find(current_);
    if (it == states_.end()) return false;
    return it->second.clip.loop || time_ < it->second.clip.length;
}

bool Animator::TryTransitions() {
    auto cur = states_.find(current_);
    const bool ended = cur != states_.end() && !cur->second.clip.loop && time_ >= cur->second.clip.length;
    for (auto& t : transitions_) {
        // Transitions are tried in the order they were added, and the first that fits wins.
        if (!t.from.empty() && t.from != current_) continue;
        if (!t.trigger.empty()) {
            auto it = triggers_.find(t.trigger);
            if (it == triggers_.end() || !it->second) continue;
            it->second = false;
        } else if (!t.boolName.empty()) {
            // Without the test on the current state, a bool that stays set would restart its
            // target on every Update.
            if (GetBool(t.boolName) != t.boolValue || t.to == current_) continue;
        } else if (!(t.exitTime && ended)) {
            continue;
        }
        Enter(t.to);
        return true;
    }
    return false;
}

void Animator::Update() {
    TryTransitions();
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    State& st = it->second;
    // Speed scales clip time: a clip of length 1 at speed 2 ends after half a second.
    time_ += engine().deltaTime() * st.speed;
    float t = time_;
    // A looping clip of zero length must skip the wrap, which would never finish.
    if (st.clip.loop && st.clip.length > 0) {
        while (time_ >= st.clip.length) time_ -= st.clip.length;
        t = time_;
    } else if (t > st.clip.length) {
        t = st.clip.length;
    }
    if (st.clip.sample) st.clip.sample(gameObject(), t);
    if (!st.clip.loop && time_ >= st.clip.length && !endedSignalled_) {
        endedSignalled_ = true;
        // A copy, because a handler may call Play and change `current_` during the call.
        const std::string name = current_;
        ClipEnded.Invoke(name);
    }
    if (IsAnimating() || HasPendingTransition()) engine().RequestFrame();
}

bool Animator::HasPendingTransition() const {
    for (auto& [name, set] : triggers_)
        if (set) return true;
    // An exit-time transition is taken in the Update after the clip ended, so one more frame is
    // needed.
    if (!endedSignalled_) return false;
    for (auto& t : transitions_)
        if (t.exitTime && (t.from.empty() || t.from == current_)) return true;
    return false;
}

void Animator::SetTrigger(const std::string& name) {
    triggers_[name] = true;
    if (owner()) engine().RequestFrame();
}

void Animator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
    if (owner()) engine().RequestFrame();
}

}  // namespace engine
