/*
 * Advances a play clock by one second per repeating call while the game manager reports a running
 * game, and formats it for display.
 */
#include "solitaire/flow/time_system.h"

#include <algorithm>
#include <cstdio>

#include "solitaire/flow/game_manager.h"

namespace Games::solitaire {

void TimeSystem::Awake() {
    Singleton<TimeSystem>::Awake();
    InvokeRepeating("UpdateTime", 0.0f, 1.0f, [this] { UpdateTime(); });
}

void TimeSystem::OnDestroy() {
    CancelInvoke();
    Singleton<TimeSystem>::OnDestroy();
}

void TimeSystem::UpdateTime() {
    GameManager* gm = GameManager::Instance(engine());
    if (!gm || gm->IsGameEnd() || !gm->IsGameReady()) return;
    // Seconds and minutes may reach 60 for a moment so that the next unit sees the carry, and are
    // set to 0 afterwards: 0:59:59 goes through 1:60:60 to 1:00:00.
    Second = std::clamp(Second + 1, 0, 60);
    Minute = std::clamp(Minute + (Second >= 60 ? 1 : 0), 0, 60);
    Hour = std::clamp(Hour + (Minute >= 60 ? 1 : 0), 0, 999);
    if (Second >= 60) Second = 0;
    if (Minute >= 60) Minute = 0;
}

std::string TimeSystem::GetTimeDisplay() const {
    char buffer[48];
    if (Hour != 0)
        std::snprintf(buffer, sizeof buffer, "Time: %02d:%02d:%02d", Hour, Minute, Second);
    else
        std::snprintf(buffer, sizeof buffer, "Time: %02d:%02d", Minute, Second);
    return buffer;
}

}  // namespace Games::solitaire
