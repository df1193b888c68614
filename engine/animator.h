#pragma once
// Animators: named bool and trigger parameters drive a small state machine whose clips are code.
//
// A clip samples its pose at a time (seconds since the state began). Transitions go from one state
// (or from any state, with an empty `from`) to another when their trigger is set (the trigger is then
// consumed), when a bool parameter has the required value, or, for exit-time transitions, when the
// current clip has played to its end. When a non-looping clip reaches its end, ClipEnded is invoked
// once with the state's name. A disabled animator holds its pose and does not advance.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/callback_list.h"
#include "engine/object.h"

namespace engine {

struct AnimationClip {
    float length = 1;
    bool loop = false;
    std::function<void(GameObject&, float time)> sample;
};

class Animator : public Component {
public:
    struct Transition {
        std::string from;  // empty: any state
        std::string to;
        std::string trigger;   // non-empty: fires when this trigger is set
        std::string boolName;  // non-empty: fires while this bool equals boolValue
        bool boolValue = true;
        bool exitTime = false;  // fires when the current clip has ended
    };

    void AddState(std::string name, AnimationClip clip, float speed = 1);
    void AddTransition(Transition t) { transitions_.push_back(std::move(t)); }
    // The state the animator starts in (the first added state by default).
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { triggers_[name] = false; }
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Jumps to a state and plays it from its start.
    void Play(const std::string& state);
    const std::string& CurrentState() const { return current_; }
    float StateTime() const { return time_; }
    // True while a clip still changes the pose: a looping clip, or one that has not reached its end.
    bool IsAnimating() const;

    CallbackList<const std::string&> ClipEnded;

    void Awake() override;
    void Update() override;

private:
    struct State {
        AnimationClip clip;
        float speed = 1;
    };
    void Enter(const std::string& state);
    bool TryTransitions();
    bool HasPendingTransition() const;

    std::map<std::string, State> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, bool> bools_;
    std::string defaultState_;
    std::string current_;
    float time_ = 0;
    bool endedSignalled_ = false;
};

}  // namespace engine
