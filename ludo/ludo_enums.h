#pragma once
// Enumerations shared by the whole Ludo game.

#include <array>
#include <string>

#include "audio/sound_type.h"

namespace Games::Ludo {

enum class RegionType { Red = 0, Green = 1, Blue = 2, Yellow = 3 };
enum class GameMode { Classic = 0, Reverse = 1 };
enum class GameType { LocalMode = 0, VsComputer = 1 };
enum class GameStatus { InMenu = 0, InGameplay = 1, Paused = 2 };
enum class AILevel { low = 0, medium = 1, high = 2 };
enum class AnimationDirection { left = 0, right = 1 };

// The colour names double as animator trigger names, so they are part of the contract with the art.
inline const char* ToString(RegionType t) {
    static constexpr std::array<const char*, 4> names{"Red", "Green", "Blue", "Yellow"};
    const int i = static_cast<int>(t);
    return i >= 0 && i < 4 ? names[i] : "Red";
}

}  // namespace Games::Ludo
