/*
 * Wraps one engine and plays the part of window and user for it. Input calls queue events on the
 * engine's input and then run a frame, because queued events are delivered only when the engine
 * ticks. Waiting is counted in fixed steps of game time, so a run does not depend on the wall
 * clock.
 */
#include "engine/headless/harness.h"

namespace engine {

Harness::Harness(HarnessConfig config) {
    EngineConfig ec;
    ec.screenWidth = config.width;
    ec.screenHeight = config.height;
    ec.seed = config.seed;
    ec.settingsPath = config.settingsPath;
    engine_ = std::make_unique<Engine>(ec);
    engine_->log().SetEchoLevel(LogLevel::Error);
    if (config.setup) config.setup(*engine_);
}

bool Harness::LoadScene(const std::string& name) {
    if (!engine_->scenes().LoadScene(name)) return false;
    // LoadScene on the scene manager is only a request; running its end of frame here makes the
    // load happen without a Tick.
    engine_->scenes().EndOfFrame();
    return engine_->scenes().ActiveSceneName() == name;
}

void Harness::Frame(int count) {
    for (int i = 0; i < count; ++i) engine_->Step(kStep);
}

void Harness::RunSeconds(double seconds) {
    // Rounds to the nearest frame: 0.5 s runs 30 frames, while 0.005 s runs none.
    const int frames = static_cast<int>(seconds / kStep + 0.5);
    Frame(frames);
}

bool Harness::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    const int maxFrames = static_cast<int>(maxSeconds / kStep + 0.5);
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Frame();
    }
    // The condition is tested before each frame and once more after the last, so a limit of 0
    // still tests it once without running a frame.
    return condition();
}

Vec2 Harness::ScreenPositionOf(const GameObject& obj) const {
    return engine::ScreenPositionOf(*engine_, obj);
}

bool Harness::IsTappable(const GameObject& obj) const { return engine::IsTappable(*engine_, obj); }

bool Harness::Tap(const GameObject& obj) {
    if (!IsTappable(obj)) return false;
    TapScreen(ScreenPositionOf(obj));
    return true;
}

bool Harness::Tap(std::string_view path) {
    GameObject* o = Find(path);
    return o && Tap(*o);
}

void Harness::TapScreen(Vec2 screen) {
    engine_->input().PointerDown(screen);
    engine_->input().PointerUp(screen);
    Frame();
}

void Harness::Drag(Vec2 from, Vec2 to, int steps) {
    // At least one step, which also keeps the division below from being by zero. Press, moves and
    // release each get their own frame, so the default 8 steps take 10 frames.
    steps = std::max(1, steps);
    engine_->input().PointerDown(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
        engine_->input().PointerMove(from + (to - from) * (static_cast<float>(i) / steps));
        Frame();
    }
    engine_->input().PointerUp(to);
    Frame();
}

void Harness::BackKey() {
    engine_->input().BackKey();
    Frame();
}

void Harness::Type(const std::string& utf8) {
    engine_->input().Text(utf8);
    Frame();
}

void Harness::Key(KeyCode key) {
    engine_->input().Key(key);
    Frame();
}

}  // namespace engine
