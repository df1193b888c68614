/*
 * Keeps one mode's figures in the settings store and repairs whatever it reads. The counting
 * functions load a full ModeStatistics through Read, change that copy and store it whole through
 * Write. The inProgress flag ties them together: CountPlayed sets it, while CountWon and
 * CountGivenUp clear it and do nothing when it is not set, so one game cannot be closed twice.
 */
#include "solitaire/flow/game_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "solitaire/screens/contains.h"

namespace Games::solitaire {

namespace {

constexpr float kMaxSeconds = 1e8f;  // about three years of play

// Builds the settings key, for example "GamesWon" and Easy give "GamesWonOnEasy".
std::string Key(const char* what, Enums::ModeGame mode) {
    return std::string(what) + "On" + GameStatistics::ModeName(mode);
}

// The finite test comes first because clamp would let a NaN through; infinity also becomes 0, not
// the upper limit.
float Seconds(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, kMaxSeconds) : 0.f; }

}  // namespace

int ModeStatistics::WinRatePercent() const {
    if (played <= 0) return 0;
    // Multiplying by 100.0 keeps the sum in floating point, so large counts cannot overflow. 2
    // wins in 3 games give 66.67, rounded to 67.
    return static_cast<int>(std::lround(100.0 * std::clamp(won, 0, played) / played));
}

std::string GameStatistics::ModeName(Enums::ModeGame mode) {
    switch (mode) {
        case Enums::ModeGame::Easy:
            return "Easy";
        case Enums::ModeGame::Hard:
            return "Hard";
        default:
            return "";
    }
}

ModeStatistics GameStatistics::Read(engine::Engine& e, Enums::ModeGame mode) {
    ModeStatistics s;
    // Without a mode name every key would end in a bare "On", so the all-zero defaults are
    // returned instead.
    if (ModeName(mode).empty()) return s;
    engine::Settings& st = e.settings();
    const bool easy = mode == Enums::ModeGame::Easy;
    s.played = std::max(0, st.GetInt(Key("GamesPlayed", mode)));
    // The order matters from here on, as each value is limited by the one repaired before it. With
    // 5 games played, a stored 9 wins becomes 5, and a stored streak of 7 then becomes 5 too.
    s.won = std::clamp(st.GetInt(Key("GamesWon", mode)), 0, s.played);
    s.currentStreak = std::clamp(st.GetInt(Key("CurrentStreak", mode)), 0, s.won);
    // The current streak is the lower bound: with 5 wins and a current streak of 3, a stored
    // longest streak of 1 reads as 3.
    s.longestStreak =
        std::clamp(st.GetInt(Key("LongestStreak", mode)), s.currentStreak, std::max(s.won, s.currentStreak));
    s.inProgress = st.GetInt(Key("GameInProgress", mode)) == 1;
    s.bestScore = std::clamp(easy ? Contains::BestScoreOnEasy(e) : Contains::BestScoreOnHard(e), 0,
                             Contains::MaximumScore);
    s.fewestMoves = std::clamp(easy ? Contains::BestMovesOnEasy(e) : Contains::BestMoveOnHard(e), 0,
                               Contains::MaximumMoves);
    s.bestTime = Seconds(easy ? Contains::BestTimeOnEasy(e) : Contains::BestTimeOnHard(e));
    s.totalTime = Seconds(easy ? Contains::TotalTimeOnEasy(e) : Contains::TotalTimeOnHard(e));
    // totalTime is left alone, because CountGivenUp adds playing time without a win.
    if (s.won == 0) {
        // Records without a win are left over from somewhere else; show none.
        s.bestScore = 0;
        s.fewestMoves = 0;
        s.bestTime = 0;
    }
    return s;
}

// Stores the values as given; the limits between them are applied by Read. Without a mode nothing
// is stored.
void GameStatistics::Write(engine::Engine& e, Enums::ModeGame mode, const ModeStatistics& s) {
    if (ModeName(mode).empty()) return;
    engine::Settings& st = e.settings();
    const bool easy = mode == Enums::ModeGame::Easy;
    st.SetInt(Key("GamesPlayed", mode), s.played);
    st.SetInt(Key("GamesWon", mode), s.won);
    st.SetInt(Key("CurrentStreak", mode), s.currentStreak);
    st.SetInt(Key("LongestStreak", mode), s.longestStreak);
    st.SetInt(Key("GameInProgress", mode), s.inProgress ? 1 : 0);
    if (easy) {
        Contains::SetBestScoreOnEasy(e, s.bestScore);
        Contains::SetBestMovesOnEasy(e, s.fewestMoves);
        Contains::SetBestTimeOnEasy(e, s.bestTime);
        Contains::SetTotalTimeOnEasy(e, s.totalTime);
    } else {
        Contains::SetBestScoreOnHard(e, s.bestScore);
        Contains::SetBestMoveOnHard(e, s.fewestMoves);
        Contains::SetBestTimeOnHard(e, s.bestTime);
        Contains::SetTotalTimeOnHard(e, s.totalTime);
    }
}

void GameStatistics::Reset(engine::Engine& e, Enums::ModeGame mode) { Write(e, mode, ModeStatistics{}); }

void GameStatistics::CountPlayed(engine::Engine& e, Enums::ModeGame mode) {
    ModeStatistics s = Read(e, mode);
    // At the largest int the count stays put, since one more would overflow.
    if (s.played < std::numeric_limits<int>::max()) ++s.played;
    s.inProgress = true;
    Write(e, mode, s);
}

void GameStatistics::CountWon(engine::Engine& e, Enums::ModeGame mode, int score, int moves, float seconds) {
    ModeStatistics s = Read(e, mode);
    if (!s.inProgress) return;  // counted already, or never started
    s.inProgress = false;
    // The caps keep wins within games played and the streak within wins, the same rules Read
    // applies.
    s.won = std::min(s.won + 1, s.played);
    s.currentStreak = std::min(s.currentStreak + 1, s.won);
    s.longestStreak = std::max(s.longestStreak, s.currentStreak);
    const bool first = s.won == 1;
    // Limiting the figures before comparing them keeps an out-of-range value from becoming the
    // record.
    score = std::clamp(score, 0, Contains::MaximumScore);
    moves = std::clamp(moves, 0, Contains::MaximumMoves);
    seconds = Seconds(seconds);
    s.bestScore = first ? score : std::max(s.bestScore, score);
    // A stored 0 means no record, and a plain minimum would keep it for good. With 0 stored, 120
    // moves becomes the record; a later win in 95 lowers it to 95.
    s.fewestMoves = first || s.fewestMoves == 0 ? moves : std::min(s.fewestMoves, moves);
    s.bestTime = first || s.bestTime <= 0 ? seconds : std::min(s.bestTime, seconds);
    s.totalTime = Seconds(s.totalTime + seconds);
    Write(e, mode, s);
}

// `before` must be read ahead of CountWon; afterwards the win is already in the records and could
// at best tie with itself.
NewRecords GameStatistics::RecordsBroken(const ModeStatistics& before, int score, int moves, float seconds) {
    NewRecords r;
    if (before.won <= 0) {
        r.firstWin = true;
        return r;
    }
    // The same figures CountWon keeps, so a record shown is the record stored.
    score = std::clamp(score, 0, Contains::MaximumScore);
    moves = std::clamp(moves, 0, Contains::MaximumMoves);
    seconds = Seconds(seconds);
    r.score = score > before.bestScore;
    // A missing move or time record (0) is filled by this win, not beaten by it.
    r.moves = before.fewestMoves > 0 && moves < before.fewestMoves;
    r.time = before.bestTime > 0 && seconds < before.bestTime;
    return r;
}

// The games played were already raised by CountPlayed, and the longest streak stays. After
// CountWon this does nothing, so leaving a won game does not end the streak.
void GameStatistics::CountGivenUp(engine::Engine& e, Enums::ModeGame mode, float seconds) {
    ModeStatistics s = Read(e, mode);
    if (!s.inProgress) return;
    s.inProgress = false;
    s.currentStreak = 0;
    // The inner call cleans the argument first; a NaN added directly would reset the whole total
    // to 0.
    s.totalTime = Seconds(s.totalTime + Seconds(seconds));
    Write(e, mode, s);
}

// Must run before a new game is counted, or it would close that game as well. The 0 leaves
// totalTime unchanged.
void GameStatistics::CloseCutOffGames(engine::Engine& e) {
    for (Enums::ModeGame mode : {Enums::ModeGame::Easy, Enums::ModeGame::Hard}) CountGivenUp(e, mode, 0);
}

}  // namespace Games::solitaire
