/*
 * Gives the solitaire code one access point for two kinds of state, both reached through the
 * engine passed in. Sound, music, score and moves sit in a record held by the engine's value store
 * and are gone with it. Style, handedness and the records go straight to the settings store on
 * each call, so a change made there by other code shows at the next read.
 */
#include "solitaire/screens/contains.h"

#include <algorithm>

namespace Games::solitaire {

namespace {

struct RunningValues {
    bool isSoundOn = true;
    bool isMusicOn = true;
    int score = 0;
    int moves = 0;
};

// Returns a reference into the engine's store, which is what lets IsSoundOn, IsMusicOn and Score
// hand out writable references. Writes through those are not range-checked here, unlike SetMoves.
RunningValues& Values(engine::Engine& e) { return e.values().Get<RunningValues>(); }

}  // namespace

bool& Contains::IsSoundOn(engine::Engine& e) { return Values(e).isSoundOn; }
bool& Contains::IsMusicOn(engine::Engine& e) { return Values(e).isMusicOn; }
int& Contains::Score(engine::Engine& e) { return Values(e).score; }
int Contains::Moves(engine::Engine& e) { return Values(e).moves; }
void Contains::SetMoves(engine::Engine& e, int value) {
    // For example, -1 is stored as 0 and 100000 as 99999.
    Values(e).moves = std::clamp(value, 0, MaximumMoves);
}

Enums::Themes Contains::CurrentStyle(engine::Engine& e) {
    return e.settings().GetString(kStyleKey, "Default") == "Default" ? Enums::Themes::Default
                                                                     : Enums::Themes::Candy;
}

void Contains::SetCurrentStyle(engine::Engine& e, Enums::Themes value) {
    if (value == Enums::Themes::Default)
        e.settings().SetString(kStyleKey, "Default");
    else if (value == Enums::Themes::Candy)
        e.settings().SetString(kStyleKey, "Candy");
}

// Only a stored 1 counts as right-handed; a 2 would read as false.
bool Contains::IsRightHanded(engine::Engine& e) { return e.settings().GetInt(kRightHandedKey, 0) == 1; }
void Contains::SetIsRightHanded(engine::Engine& e, bool value) {
    e.settings().SetInt(kRightHandedKey, value ? 1 : 0);
}

// For the records below, a 0 can mean either a stored zero or that nothing was stored yet. The
// setters do not compare with the old value, so a caller that wants to keep the better result must
// check first.
int Contains::BestScoreOnEasy(engine::Engine& e) { return e.settings().GetInt("BestScoreOnEasy", 0); }
void Contains::SetBestScoreOnEasy(engine::Engine& e, int v) { e.settings().SetInt("BestScoreOnEasy", v); }
int Contains::BestScoreOnHard(engine::Engine& e) { return e.settings().GetInt("BestScoreOnHard", 0); }
void Contains::SetBestScoreOnHard(engine::Engine& e, int v) { e.settings().SetInt("BestScoreOnHard", v); }
int Contains::BestMovesOnEasy(engine::Engine& e) { return e.settings().GetInt("BestMovesOnEasy", 0); }
void Contains::SetBestMovesOnEasy(engine::Engine& e, int v) { e.settings().SetInt("BestMovesOnEasy", v); }
int Contains::BestMoveOnHard(engine::Engine& e) { return e.settings().GetInt("BestMoveOnHard", 0); }
void Contains::SetBestMoveOnHard(engine::Engine& e, int v) { e.settings().SetInt("BestMoveOnHard", v); }
float Contains::BestTimeOnEasy(engine::Engine& e) { return e.settings().GetFloat("BestTimeOnEasy", 0); }
void Contains::SetBestTimeOnEasy(engine::Engine& e, float v) { e.settings().SetFloat("BestTimeOnEasy", v); }
float Contains::BestTimeOnHard(engine::Engine& e) { return e.settings().GetFloat("BestTimeOnHard", 0); }
void Contains::SetBestTimeOnHard(engine::Engine& e, float v) { e.settings().SetFloat("BestTimeOnHard", v); }
float Contains::TotalTimeOnEasy(engine::Engine& e) { return e.settings().GetFloat("TotalTimeOnEasy", 0); }
void Contains::SetTotalTimeOnEasy(engine::Engine& e, float v) { e.settings().SetFloat("TotalTimeOnEasy", v); }
float Contains::TotalTimeOnHard(engine::Engine& e) { return e.settings().GetFloat("TotalTimeOnHard", 0); }
void Contains::SetTotalTimeOnHard(engine::Engine& e, float v) { e.settings().SetFloat("TotalTimeOnHard", v); }

}  // namespace Games::solitaire
