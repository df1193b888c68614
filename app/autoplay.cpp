/*
 * Collects the scripted players from the lists into one name-sorted catalogue, attaches a chosen
 * one to a persistent object, and gives players their shared input helpers. Attaching runs the
 * entry's factory on the new host. Start then runs Play as a coroutine, which should end in
 * Succeed or Fail. Taps, drags and typing go through engine().input(), and the helpers that take
 * frames must be awaited.
 */
#include "app/autoplay.h"

#include <algorithm>

#include "engine/ui.h"

namespace app {

std::vector<AutoplayEntry> AutoplayCatalogue() {
    std::vector<AutoplayEntry> all;
    for (auto list : {LudoRulesAutoplays, LudoUiAutoplays, SolitaireRulesAutoplays, SolitaireUiAutoplays,
                      MeasuringAutoplays})
        for (AutoplayEntry& e : list()) all.push_back(std::move(e));
    // Stable, so entries with equal names would keep list order and a lookup by name would find
    // the earlier list's entry.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return all;
}

std::vector<std::string> AutoplayNames() {
    std::vector<std::string> names;
    for (auto& e : AutoplayCatalogue()) names.push_back(e.name);
    return names;
}

bool AttachAutoplay(engine::Engine& engine, const std::string& name) {
    const std::vector<AutoplayEntry> all = AutoplayCatalogue();
    auto it = std::find_if(all.begin(), all.end(), [&](const AutoplayEntry& e) { return e.name == name; });
    // Checked before the host is created, so an unknown name leaves no stray object behind.
    if (it == all.end()) return false;
    engine::GameObject& host = engine.CreateObject("Autoplay");
    host.DontDestroyOnLoad();
    it->attach(host);
    return true;
}

void Autoplayer::Start() { StartCoroutine(Play()); }

void Autoplayer::Succeed() {
    engine().log().Info("autoplay finished");
    engine().Quit(0);
}

// Control returns to the caller, so a scenario must co_return itself after failing.
void Autoplayer::Fail(const std::string& reason) {
    engine().log().Error("autoplay failed: " + reason);
    engine().Quit(kAutoplayDidNotFinish);
}

engine::GameObject* Autoplayer::Find(const std::string& path) const { return engine().FindObject(path); }

engine::Vec2 Autoplayer::ScreenPositionOf(const engine::GameObject& obj) const {
    return engine::ScreenPositionOf(engine(), obj);
}

bool Autoplayer::IsTappable(const engine::GameObject& obj) const { return engine::IsTappable(engine(), obj); }

bool Autoplayer::TapNow(const engine::GameObject& obj) {
    if (!IsTappable(obj)) return false;
    TapScreen(ScreenPositionOf(obj));
    return true;
}

bool Autoplayer::TapNow(const std::string& path) {
    engine::GameObject* o = Find(path);
    return o && TapNow(*o);
}

void Autoplayer::TapScreen(engine::Vec2 screen) {
    engine().input().PointerDown(screen);
    engine().input().PointerUp(screen);
}

void Autoplayer::TypeText(const std::string& utf8) { engine().input().Text(utf8); }
engine::Task Autoplayer::Drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    engine::Input& in = engine().input();
    in.PointerDown(from);
    co_await engine::WaitNextFrame();
    const engine::Vec2 d = to - from;
    const float len = d.Length();
    const float start = 1.2f * in.dragThreshold * engine().pixelScale();
    // With a threshold of 10 and a scale of 2, start is 24, so only drags longer than 48 get this
    // extra move. A zero-length drag skips it too, which avoids dividing by zero.
    if (len > 2 * start) {
        in.PointerMove(from + d * (start / len));
        co_await engine::WaitNextFrame();
    }
    // With zero steps the loop would be skipped and the pointer released without having moved to
    // the target.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        in.PointerMove(from + d * (static_cast<float>(i) / static_cast<float>(steps)));
        co_await engine::WaitNextFrame();
    }
    in.PointerUp(to);
    co_await engine::WaitNextFrame();
}

engine::InterstitialAd* Autoplayer::ShowingInterstitial() const {
    engine::GameObject* host = engine().FindObject("AdsSdk");
    for (size_t i = 0; host && i < host->ChildCount(); ++i)
        if (auto* ad = host->Child(i).GetComponent<engine::InterstitialAd>(); ad && ad->IsShowing())
            return ad;
    return nullptr;
}

void Autoplayer::PressBack() { engine().input().BackKey(); }

// The path is taken by value so that the coroutine keeps its own copy while suspended. A timeout
// of zero returns false without trying a single tap.
engine::TaskOf<bool> Autoplayer::TapWhenReady(std::string path, double timeout) {
    const double until = engine().time() + timeout;
    while (engine().time() < until) {
        if (TapNow(path)) {
            co_await engine::WaitNextFrame();
            co_return true;
        }
        co_await engine::WaitNextFrame();
    }
    co_return false;
}

}  // namespace app
