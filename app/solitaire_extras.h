#pragma once
// The playing scene's extras beyond the basic game: numbered deals ("Deal #N" on the table), the
// statistics per mode with their dialog (opened from the options dialog), "Winnable deals only" (a
// switch in the options dialog) and "Show me" (in the settings menu). Built after the screens.

#include <string>

namespace engine {
class Engine;
}

namespace app {

namespace solitaire_extras_paths {
inline constexpr const char* kExtras = "SolitaireExtras";
inline constexpr const char* kDealNumber = "SolitaireOverlay/DealNumber";
inline constexpr const char* kShowMeMessage = "SolitaireOverlay/ShowMeMessage";
inline constexpr const char* kShowMeCatcher = "SolitaireOverlay/ShowMeCatcher";
inline constexpr const char* kShowMeButton = "SolitaireOverlay/SettingsMenu/ShowMeButton";
inline constexpr const char* kMenuReplayButton = "SolitaireOverlay/SettingsMenu/ReplayButton";
inline constexpr const char* kResultReplayButton = "SolitaireOverlay/Result/ReplayButton";
inline constexpr const char* kStatistics = "SolitaireOverlay/Statistics";
inline constexpr const char* kStatisticsReset = "SolitaireOverlay/Statistics/Panel/ResetButton";
inline constexpr const char* kStatisticsYes = "SolitaireOverlay/Statistics/Panel/Confirm/YesButton";
inline constexpr const char* kStatisticsNo = "SolitaireOverlay/Statistics/Panel/Confirm/NoButton";
inline constexpr const char* kStatisticsClose = "SolitaireOverlay/Statistics/Panel/CloseButton";
// Inside each content layout of the options dialog.
inline constexpr const char* kWinnableRow = "WinnableRow";
inline constexpr const char* kStatisticsButton = "StatisticsButton";
// A statistics value: kStatistics + "/Panel/" + Row(mode, line), e.g. "Easy/Played".
inline std::string Row(const std::string& mode, const std::string& line) { return mode + "/" + line; }
}  // namespace solitaire_extras_paths

void BuildSolitaireExtras(engine::Engine& e);

}  // namespace app
