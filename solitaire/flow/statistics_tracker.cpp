#include "solitaire/flow/statistics_tracker.h"

#include "engine/engine.h"
#include "solitaire/flow/game_manager.h"
#include "solitaire/flow/game_statistics.h"
#include "solitaire/flow/time_system.h"
#include "solitaire/screens/contains.h"
#include "solitaire/screens/hud_system.h"

namespace Games::solitaire {

namespace {
bool IsOpen(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); }
}  // namespace

void StatisticsTracker::Start() { GameStatistics::CloseCutOffGames(engine()); }

float StatisticsTracker::PlaySeconds() const {
    const TimeSystem* clock = TimeSystem::Instance(const_cast<StatisticsTracker*>(this)->engine());
    return clock ? static_cast<float>(clock->Hour * 3600 + clock->Minute * 60 + clock->Second) : 0.f;
}

void StatisticsTracker::Update() {
    engine::Engine& e = engine();
    if (finished_) return;
    if (!counted_) {
        const GameManager* gm = GameManager::Instance(e);
        if (!gm || gm->ModeGame == Enums::ModeGame::None || Contains::Moves(e) <= 0) return;
        mode_ = gm->ModeGame;
        counted_ = true;
        GameStatistics::CountPlayed(e, mode_);
    }
    const HudSystem* hud = HudSystem::Instance(e);
    if (!hud) return;
    if (IsOpen(hud->UIWin)) {
        finished_ = true;
        GameStatistics::CountWon(e, mode_, Contains::Score(e), Contains::Moves(e), PlaySeconds());
    } else if (IsOpen(hud->UILose)) {
        finished_ = true;
        GameStatistics::CountGivenUp(e, mode_, PlaySeconds());
    }
}

void StatisticsTracker::OnDestroy() {
    if (counted_ && !finished_) GameStatistics::CountGivenUp(engine(), mode_, PlaySeconds());
}

}  // namespace Games::solitaire
