#pragma once
// The kinds of sound the pools hold; a pooled player plays exactly one kind.

#include <array>

namespace Games::Ludo {

enum class SoundType {
    DiceRoll = 0,
    SafeArea = 1,
    GameStart = 2,
    KillSound = 3,
    TapSound = 4,
    PlayerMove = 5,
    PlayerWin = 6,
    GameOver = 7,
    SoundLoop = 8,
    TokenInHouse = 9,
    ButtonClick = 10,
};

// The name shown in log lines; "?" for a value outside the enumeration.
inline const char* ToString(SoundType t) {
    static constexpr std::array<const char*, 11> names{"DiceRoll",  "SafeArea",     "GameStart",  "KillSound",
                                                       "TapSound",  "PlayerMove",   "PlayerWin",  "GameOver",
                                                       "SoundLoop", "TokenInHouse", "ButtonClick"};
    const int i = static_cast<int>(t);
    return i >= 0 && i < 11 ? names[i] : "?";
}

}  // namespace Games::Ludo
