#pragma once
// The game clock: hours, minutes and seconds of play, ticked once a second only while a game is
// being played (never before the mode is chosen, during the deal or an undo, or after the end).

#include <string>

#include "solitaire/screens/singleton.h"

namespace Games::solitaire {

class TimeSystem : public Singleton<TimeSystem> {
public:
    int Hour = 0;    // 0 ... 999
    int Minute = 0;  // 0 ... 59 after each tick
    int Second = 0;  // 0 ... 59 after each tick

    // Starts the tick: once at once, then every 1.0 s, for as long as the clock lives.
    void Awake() override;
    void OnDestroy() override;

    // One tick: a second more while the game state is Playing; nothing otherwise.
    void UpdateTime();
    // "Time: 05:07", or with hours "Time: 02:00:09"; every number has at least two digits.
    std::string GetTimeDisplay() const;
};

}  // namespace Games::solitaire
