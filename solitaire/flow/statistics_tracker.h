#pragma once
// Keeps the statistics of the game on the table. A game counts as played once its first move is made,
// as won when the win panel opens; it ends without a win when the lose panel opens or when the table
// goes (restart, back to Ludo) before either panel.

#include <optional>

#include "engine/object.h"
#include "solitaire/cards/enums.h"
#include "solitaire/flow/game_statistics.h"

namespace Games::solitaire {

// How a counted game ended, with its mode's statistics just before and just after it was counted.
struct FinishedGame {
    Enums::ModeGame mode = Enums::ModeGame::None;
    bool won = false;
    int score = 0;
    int moves = 0;
    float seconds = 0;
    ModeStatistics before;
    ModeStatistics after;
    NewRecords records;  // none unless won
};

class StatisticsTracker : public engine::Component {
public:
    // A game cut off by the end of the application counts as given up.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Counts the end of the game as soon as a result panel is up (once; later calls give the same
    // answer). The finished game from then on; null while it is under way, and for a game ended
    // before its first move, which counts for nothing.
    const FinishedGame* Finish();

private:
    float PlaySeconds() const;

    Enums::ModeGame mode_ = Enums::ModeGame::None;
    bool counted_ = false;
    bool finished_ = false;
    std::optional<FinishedGame> result_;
};

}  // namespace Games::solitaire
