#pragma once
// The enumerations the whole solitaire game shares. Their numeric values matter: ranks are compared
// arithmetically, column and foundation numbers select lists and anchors, undo records store them.

#include <cstdint>

namespace Games::solitaire {

struct Enums {
    // Suit; None is never a real card. Red: Heart, Diamond. Black: Club, Spade.
    enum class CardType : int32_t { None = 0, Club = 1, Heart = 2, Diamond = 3, Spade = 4 };
    // Rank; One is the Ace.
    enum class CardVariables : int32_t {
        One = 1,
        Two = 2,
        Three = 3,
        Four = 4,
        Five = 5,
        Six = 6,
        Seven = 7,
        Eight = 8,
        Nine = 9,
        Ten = 10,
        Jack = 11,
        Queen = 12,
        King = 13,
    };
    // Where a card lies: CardHint = stock or waste, CardUse = a column or a foundation.
    enum class CardBoard : int32_t { CardHint = 0, CardUse = 1 };
    enum class StateCard : int32_t { None = 0, Unlocked = 1, Collected = 2 };
    enum class StateGame : int32_t { None = 0, Start = 1, Pause = 2, Playing = 3, Waiting = 4, GameOver = 5 };
    enum class ModeGame : int32_t { None = 0, Easy = 1, Hard = 2 };
    // Direction in which a pile is fanned.
    enum class Direction : int32_t { Up = 0, Right = 1, Left = 2, Down = 3, None = 4 };
    // The seven columns, left to right in the layout's own order; None = not in a column.
    enum class CardPlayingEnums : int32_t {
        holderOne = 0,
        holderTwo = 1,
        holderThree = 2,
        holderFour = 3,
        holderFive = 4,
        holderSix = 5,
        holderSeven = 6,
        None = 7,
    };
    // The four foundations; None = not on a foundation.
    enum class ResultManager : int32_t {
        holderOne = 0,
        holderTwo = 1,
        holderThree = 2,
        holderFour = 3,
        None = 4
    };
    enum class SoundIndex : int32_t { None = 0, Draw = 1, Error = 2, Press = 3 };
    enum class MusicIndex : int32_t {
        None = 0,
        Background_I = 1,
        Background_II = 2,
        Background_III = 3,
        WinMusic = 4,
        LoseMusic = 5,
        StartMusic = 6,
    };
    // Card and HUD theme; also the Id of a deck style.
    enum class Themes : int32_t { Default = 0, Candy = 1 };
};

// Canonical deck order, shared by the deck data, the pool and the solver: index = (suit - 1) * 13 + (rank -
// 1).
constexpr int CardIndex(Enums::CardType suit, Enums::CardVariables rank) {
    return (static_cast<int>(suit) - 1) * 13 + (static_cast<int>(rank) - 1);
}
constexpr Enums::CardType SuitOfIndex(int index) { return static_cast<Enums::CardType>(index / 13 + 1); }
constexpr Enums::CardVariables RankOfIndex(int index) {
    return static_cast<Enums::CardVariables>(index % 13 + 1);
}

}  // namespace Games::solitaire
