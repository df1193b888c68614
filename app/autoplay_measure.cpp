// Players for measuring runs: a whole match through the UI, then the game-over celebration held on screen
// until its confetti has fallen, as a stretch of its own in the frame statistics ("... / game over").

#include <string>

#include "app/autoplay.h"
#include "app/ludo_scene_paths.h"
#include "engine/frame_stats.h"
#include "ludo/match/board_manager.h"

namespace app {

namespace {

// The confetti falls for 3.4 s; a little more shows the popup settled too.
constexpr double kCelebrationSeconds = 4;

class CelebrationWatch : public Autoplayer {
public:
    engine::Task Play() override {
        engine::GameObject* player = Find(kPlayerName);
        // The stretch starts with the frame the popup opens in, whichever step of a sped-up frame ends the
        // match (a task would see it a step later, in the next frame when it was the frame's last step).
        Games::Ludo::BoardManager::MatchOver(engine()).Add(*this, [this] {
            if (phase_) return;
            phase_ = &gameObject().AddComponent<engine::FrameStatsPhase>();
            phase_->name = "game over";
            engine().instances().Set(phase_);
            until_ = engine().time() + kCelebrationSeconds;
        });
        co_await engine::WaitUntil([this] {
            engine::GameObject* home = Find(ludo_paths::kGameOver + "HomeButton");
            return phase_ && home && IsTappable(*home);
        });
        // The match player would leave at once: it has done its part.
        if (player) player->Destroy();
        co_await engine::WaitUntil([this] { return engine().time() >= until_; });
        engine().instances().ClearIf(phase_);
        Succeed();
    }

    static constexpr const char* kPlayerName = "Autoplay";

private:
    engine::FrameStatsPhase* phase_ = nullptr;  // a component of this object, from the match's end
    double until_ = 0;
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
