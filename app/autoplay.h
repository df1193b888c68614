#pragma once
// Built-in players that tap, drag, type and press back through the UI like a person.
//
// An autoplayer is a component on an object kept across scene loads, so it follows the player from
// scene to scene. It acts only through the engine's input queue (never by calling game code), ends the
// run with engine.Quit(0) when its scenario is complete, and with a non-zero status and a logged
// reason ("autoplay failed: ...") when it cannot finish.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads_sdk.h"
#include "engine/engine.h"
#include "engine/task.h"

namespace app {

// The exit status of a run whose built-in player could not finish its scenario.
inline constexpr int kAutoplayDidNotFinish = 3;

class Autoplayer : public engine::Component {
public:
    void Start() override;
    // The scenario; runs as a frame task of this component.
    virtual engine::Task Play() = 0;

protected:
    // Ends the run.
    void Succeed();
    void Fail(const std::string& reason);

    // Helpers that act like a person.
    // Taps the centre of the object at `path` once it is tappable and yields true one frame later (the
    // tap delivered); false after `timeout` game seconds without a chance to tap.
    // Take a yielded value into a variable before testing it: GCC 12 can miscompile a co_await written
    // inside an if condition.
    engine::TaskOf<bool> TapWhenReady(std::string path, double timeout = 30);
    bool TapNow(const engine::GameObject& obj);
    bool TapNow(const std::string& path);
    void TapScreen(engine::Vec2 screen);
    // A person's drag: presses at `from`, moves just past the drag threshold (so what is held keeps its
    // offset from where the drag began), then to `to` in `steps` frames, releases, and waits one frame.
    engine::Task Drag(engine::Vec2 from, engine::Vec2 to, int steps = 6);
    void TypeText(const std::string& utf8);
    void PressBack();
    bool IsTappable(const engine::GameObject& obj) const;
    engine::Vec2 ScreenPositionOf(const engine::GameObject& obj) const;
    engine::GameObject* Find(const std::string& path) const;
    // The test interstitial showing over the game, if any (its close button is what a person taps).
    engine::InterstitialAd* ShowingInterstitial() const;
};

using AutoplayFactory = std::function<void(engine::GameObject& host)>;
struct AutoplayEntry {
    std::string name;
    AutoplayFactory attach;  // adds the player to its host object
};

// Every built-in player, sorted by name; each name once. Built afresh from the games' lists, so
// nothing about the players is shared between engines or can change while the application runs.
std::vector<AutoplayEntry> AutoplayCatalogue();
// Puts the named player on a host kept across scene loads; false for a name not in the catalogue.
bool AttachAutoplay(engine::Engine& engine, const std::string& name);
std::vector<std::string> AutoplayNames();

// Each autoplay file's players, for the catalogue.
std::vector<AutoplayEntry> LudoRulesAutoplays();       // app/autoplay_ludo.cpp
std::vector<AutoplayEntry> LudoUiAutoplays();          // app/autoplay_ludo_ui.cpp
std::vector<AutoplayEntry> SolitaireRulesAutoplays();  // app/autoplay_solitaire_rules.cpp
std::vector<AutoplayEntry> SolitaireUiAutoplays();     // app/autoplay_solitaire_ui.cpp
std::vector<AutoplayEntry> MeasuringAutoplays();       // app/autoplay_measure.cpp

}  // namespace app
