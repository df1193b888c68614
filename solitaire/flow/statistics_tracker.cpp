/*
 * Counts a game into its mode's statistics, first as played and later as won or given up. Update
 * polls Finish, which passes through two one-way flags, counted_ and finished_, and from then on
 * returns the stored result. OnDestroy closes a game that was counted but reached no result panel.
 */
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

// A clock at 1 h 2 min 3 s gives 3723; without a clock the time is 0.
float StatisticsTracker::PlaySeconds() const {
    const TimeSystem* clock = TimeSystem::Instance(const_cast<StatisticsTracker*>(this)->engine());
    return clock ? static_cast<float>(clock->Hour * 3600 + clock->Minute * 60 + clock->Second) : 0.f;
}

void StatisticsTracker::Update() { Finish(); }

const FinishedGame* StatisticsTracker::Finish() {
    engine::Engine& e = engine();
    if (finished_) return result_ ? &*result_ : nullptr;
    if (!counted_) {
        const GameManager* gm = GameManager::Instance(e);
        if (!gm || gm->ModeGame == Enums::ModeGame::None || Contains::Moves(e) <= 0) return nullptr;
        // The mode is kept from this moment on, so the start and the end are booked under the same
        // mode.
        mode_ = gm->ModeGame;
        counted_ = true;
        GameStatistics::CountPlayed(e, mode_);
    }
    const HudSystem* hud = HudSystem::Instance(e);
    if (!hud) return nullptr;
    // Should both panels be open, the game counts as won.
    const bool won = IsOpen(hud->UIWin);
    if (!won && !IsOpen(hud->UILose)) return nullptr;
    finished_ = true;
    FinishedGame g;
    g.mode = mode_;
    g.won = won;
    g.score = Contains::Score(e);
    g.moves = Contains::Moves(e);
    g.seconds = PlaySeconds();
    // Has to be read before CountWon or CountGivenUp, since records are judged against the old
    // values.
    g.before = GameStatistics::Read(e, mode_);
    if (won) {
        g.records = GameStatistics::RecordsBroken(g.before, g.score, g.moves, g.seconds);
        GameStatistics::CountWon(e, mode_, g.score, g.moves, g.seconds);
    } else {
        GameStatistics::CountGivenUp(e, mode_, g.seconds);
    }
    g.after = GameStatistics::Read(e, mode_);
    // Statistics reset during the game leave it uncounted: it broke nothing that was kept.
    if (g.after.won == g.before.won) g.records = NewRecords{};
    result_ = g;
    return &*result_;
}

void StatisticsTracker::OnDestroy() {
    if (counted_ && !finished_) GameStatistics::CountGivenUp(engine(), mode_, PlaySeconds());
}

}  // namespace Games::solitaire
