#pragma once
// Drives an engine without a window: a fixed step of 1/60 s, taps and drags on UI elements found by
// reference or by path, the back key, typed text, and reading the log. Every game test uses it.

#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/ui.h"

namespace engine {

struct HarnessConfig {
    int width = 540;
    int height = 960;
    uint64_t seed = 1;
    std::string settingsPath;  // empty: in memory
    // Registers the application's scenes (and anything else the application sets up at start).
    std::function<void(Engine&)> setup;
};

class Harness {
public:
    static constexpr float kStep = 1.f / 60.f;

    explicit Harness(HarnessConfig config = {});
    Engine& engine() { return *engine_; }
    Log& log() { return engine_->log(); }

    // Loads a scene now (as the frame loop would at the end of a frame).
    bool LoadScene(const std::string& name);

    void Frame(int count = 1);
    void RunSeconds(double seconds);
    // Runs frames until `condition` holds or `maxSeconds` of game time have passed; true if it held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 60);

    GameObject* Find(std::string_view path) const { return engine_->FindObject(path); }
    template <class T>
    T* FindComponent(std::string_view path) const {
        GameObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // Centre of an object's rectangle in screen pixels (of its canvas, or its nearest camera).
    Vec2 ScreenPositionOf(const GameObject& obj) const;
    // True when a press at the object's centre reaches the object or one of its children.
    bool IsTappable(const GameObject& obj) const;
    // Taps at the object's centre (press and release in one frame, then runs that frame).
    // Returns false, and taps nothing, when something else would take the tap there.
    bool Tap(const GameObject& obj);
    bool Tap(std::string_view path);
    void TapScreen(Vec2 screen);
    // Presses at `from`, moves in `steps` frames to `to`, releases.
    void Drag(Vec2 from, Vec2 to, int steps = 8);
    void BackKey();
    void Type(const std::string& utf8);
    void Key(KeyCode key);

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine
