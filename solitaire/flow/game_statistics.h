#pragma once
// The player's statistics per mode, kept in the settings store: the record keys "BestScoreOnEasy" ...
// "TotalTimeOnHard" (see Contains) and "GamesPlayedOn<Mode>", "GamesWonOn<Mode>",
// "CurrentStreakOn<Mode>", "LongestStreakOn<Mode>", "GameInProgressOn<Mode>".
//
// Reading never gives nonsense, whatever the file holds: counts are never negative, a mode never has
// more wins than games, streaks never exceed the wins, records stay in range. A value of the wrong
// kind reads as never recorded.

#include <string>

#include "engine/engine.h"
#include "solitaire/cards/enums.h"

namespace Games::solitaire {

struct ModeStatistics {
    int played = 0;
    int won = 0;
    int currentStreak = 0;
    int longestStreak = 0;
    int bestScore = 0;
    int fewestMoves = 0;      // 0: no game won yet
    float bestTime = 0;       // seconds of play; 0: no game won yet
    float totalTime = 0;      // seconds of play over every game counted
    bool inProgress = false;  // a counted game has neither been won nor given up yet

    // 0 ... 100; 0 before the first game.
    int WinRatePercent() const;
};

// The records a won game broke, measured against the mode's statistics as they stood before it. The
// first win of a mode breaks none: there was nothing to beat (it is a first win instead). A tie is no
// record.
struct NewRecords {
    bool firstWin = false;
    bool score = false;  // a higher score
    bool moves = false;  // fewer moves
    bool time = false;   // a shorter time of play

    bool Any() const { return score || moves || time; }
};

class GameStatistics {
public:
    GameStatistics() = delete;

    static ModeStatistics Read(engine::Engine& e, Enums::ModeGame mode);
    static void Write(engine::Engine& e, Enums::ModeGame mode, const ModeStatistics& s);
    // Forgets every value of the mode.
    static void Reset(engine::Engine& e, Enums::ModeGame mode);

    // A game of the mode is under way (its first move was made).
    static void CountPlayed(engine::Engine& e, Enums::ModeGame mode);
    // The counted game was won with this score, move count and time of play.
    static void CountWon(engine::Engine& e, Enums::ModeGame mode, int score, int moves, float seconds);
    // The counted game ended without a win (lost, restarted, left): the streak ends.
    static void CountGivenUp(engine::Engine& e, Enums::ModeGame mode, float seconds);
    // A game still marked as under way when the game starts was cut off (the application ended):
    // it counts as given up.
    static void CloseCutOffGames(engine::Engine& e);

    // What a win with these figures breaks, given the statistics before it was counted.
    static NewRecords RecordsBroken(const ModeStatistics& before, int score, int moves, float seconds);

    // "Easy" or "Hard" (the keys' suffix); empty for no mode.
    static std::string ModeName(Enums::ModeGame mode);
};

}  // namespace Games::solitaire
