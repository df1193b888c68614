#pragma once
// The solitaire game's constants, its running values and its persisted settings.
//
// The running values (score, moves, the sound and music switches) live as long as the engine and keep
// their value across reloads of the playing scene; they belong to one engine, so they are reached
// through it: `Contains::Score(engine()) = 0`, `Contains::SetMoves(e, Contains::Moves(e) + 1)`.
// Every persisted property reads or writes the engine's settings store at each access (nothing is
// cached); every read has a default, so a fresh installation behaves as if the defaults were stored.

#include <string>

#include "engine/engine.h"
#include "solitaire/cards/enums.h"

namespace Games::solitaire {

class Contains {
public:
    Contains() = delete;

    // --- constants ---
    static constexpr const char* GamePlayScene = "PlayingScreenSolitaire";
    static constexpr float DistanceSortUnlockedCards = 0.7f;  // after a face-up card in a column
    static constexpr float DistanceSortLockedCards = 0.3f;    // after a face-down card in a column
    static constexpr float DistanceSortReview = 0.1f;         // fanned top cards of the stock
    static constexpr float DistanceSortHintCards = 0.5f;      // fanned top cards of the waste
    static constexpr int MaximumHolderCards = 7;
    static constexpr float OffSetWidthCard = 1.5f;   // card width; half of it is a drop's horizontal reach
    static constexpr float OffSetHeightCard = 2.0f;  // card height; half of it is a drop's vertical reach
    static constexpr float DurationMoving = 0.1f;    // flight time of a card, seconds
    static constexpr float DurationDraw = 0.07f;
    static constexpr float DurationFade = 0.4f;
    static constexpr float DurationPreview = 1.0f;
    static constexpr int NumberCards = 52;
    static constexpr int ScoreMoveCards = 5;
    static constexpr int ScoreResultCards = 10;
    static constexpr int MaximumScore = 99999;
    static constexpr int MaximumMoves = 99999;

    // --- running values of this engine (initially: sound on, music on, score 0, moves 0) ---
    static bool& IsSoundOn(engine::Engine& e);
    static bool& IsMusicOn(engine::Engine& e);
    // The current score; moves change it only through Helper::UpdateScore (which clamps).
    static int& Score(engine::Engine& e);
    static int Moves(engine::Engine& e);
    // Stores the value clamped to 0 ... 99999.
    static void SetMoves(engine::Engine& e, int value);

    // --- persisted settings ---
    // "Style": "Default" reads as Default, any other stored text as Candy; writes "Default" / "Candy"
    // (any other value writes nothing).
    static Enums::Themes CurrentStyle(engine::Engine& e);
    static void SetCurrentStyle(engine::Engine& e, Enums::Themes value);
    // "RightHanded": true when the stored int is 1 (default 0).
    static bool IsRightHanded(engine::Engine& e);
    static void SetIsRightHanded(engine::Engine& e, bool value);
    // Records, stored as written (note the singular "BestMoveOnHard"). No game code uses them.
    static int BestScoreOnEasy(engine::Engine& e);
    static void SetBestScoreOnEasy(engine::Engine& e, int value);
    static int BestScoreOnHard(engine::Engine& e);
    static void SetBestScoreOnHard(engine::Engine& e, int value);
    static int BestMovesOnEasy(engine::Engine& e);
    static void SetBestMovesOnEasy(engine::Engine& e, int value);
    static int BestMoveOnHard(engine::Engine& e);
    static void SetBestMoveOnHard(engine::Engine& e, int value);
    static float BestTimeOnEasy(engine::Engine& e);
    static void SetBestTimeOnEasy(engine::Engine& e, float value);
    static float BestTimeOnHard(engine::Engine& e);
    static void SetBestTimeOnHard(engine::Engine& e, float value);
    static float TotalTimeOnEasy(engine::Engine& e);
    static void SetTotalTimeOnEasy(engine::Engine& e, float value);
    static float TotalTimeOnHard(engine::Engine& e);
    static void SetTotalTimeOnHard(engine::Engine& e, float value);

    // Setting keys.
    static constexpr const char* kStyleKey = "Style";
    static constexpr const char* kRightHandedKey = "RightHanded";
};

}  // namespace Games::solitaire
