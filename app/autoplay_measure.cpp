// Players for measuring runs: a whole match through the UI, then the game-over celebration held on screen
// until its confetti has fallen, as a stretch of its own in the frame statistics ("... / game over").

#include <string>

#include "app/autoplay.h"
#include "app/ludo_scene_paths.h"
#include "engine/frame_stats.h"

namespace app {

namespace {

// The confetti falls for 3.4 s; a little more shows the popup settled too.
constexpr double kCelebrationSeconds = 4;

class CelebrationWatch : public Autoplayer {
public:
    engine::Task Play() override {
        engine::GameObject* player = Find(kPlayerName);
        co_await engine::WaitUntil([this] {
            engine::GameObject* home = Find(ludo_paths::kGameOver + "HomeButton");
            return home && IsTappable(*home);
        });
        // The match player would leave at once: it has done its part.
        if (player) player->Destroy();
        auto& phase = gameObject().AddComponent<engine::FrameStatsPhase>();
        phase.name = "game over";
        engine().instances().Set(&phase);
        const double until = engine().time() + kCelebrationSeconds;
        co_await engine::WaitUntil([this, until] { return engine().time() >= until; });
        engine().instances().ClearIf(&phase);
        Succeed();
    }

    static constexpr const char* kPlayerName = "Autoplay";
};

}  // namespace

std::vector<AutoplayEntry> MeasuringAutoplays() {
    return {{"ludo-vs-4-celebration", [](engine::GameObject& host) {
                 // The match is played by the ordinary player on a host of its own; this one watches.
                 host.SetName("AutoplayWatch");
                 AttachAutoplay(host.engine(), "ludo-vs-4");
                 host.AddComponent<CelebrationWatch>();
             }}};
}

}  // namespace app
