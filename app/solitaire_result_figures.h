#pragma once
// What a solitaire result panel says about the game that ended: its score, moves and time, the records
// they broke ("New best!", or "First win!" for the mode's first win) or the records standing, and a
// line or two of the mode's statistics. The figures are those the statistics counted for this game.

#include <array>
#include <string>

#include "engine/engine.h"
#include "engine/ui.h"

namespace app {

namespace solitaire_result_paths {
// Inside a result panel ("SolitaireOverlay/Result/Win" or ".../Lose").
inline constexpr const char* kFigures = "Figures";
inline constexpr std::array<const char*, 3> kFigureNames = {"Score", "Moves", "Time"};
// Inside a figure: its caption, its value, the badge of a record broken and the record standing.
inline constexpr const char* kValue = "Value";
inline constexpr const char* kNewBest = "NewBest";
inline constexpr const char* kBest = "Best";
inline constexpr const char* kFirstWin = "Figures/FirstWin";
inline constexpr const char* kPlayedLine = "Figures/Played";
inline constexpr const char* kStreakLine = "Figures/Streak";
// A figure's part, e.g. Figure("Score", kValue) = "Figures/Score/Value".
inline std::string Figure(const std::string& figure, const std::string& part) {
    return std::string(kFigures) + "/" + figure + "/" + part;
}
}  // namespace solitaire_result_paths

// "05:07", or with hours "02:00:09", as the game's clock shows it.
std::string ClockFigure(int seconds);

// The figures component of a result panel: fills itself each time the panel opens and follows the card
// theme while it is up.
class ResultFigures : public engine::Component {
public:
    struct Figure {
        engine::Ref<engine::Text> caption;
        engine::Ref<engine::Text> value;
        engine::Ref<engine::GameObject> newBest;
        engine::Ref<engine::Image> newBestImage;
        engine::Ref<engine::Text> best;
    };
    bool win = false;
    std::array<Figure, 3> figures;
    engine::Ref<engine::GameObject> firstWin;
    engine::Ref<engine::Image> firstWinImage;
    engine::Ref<engine::Image> divider;
    engine::Ref<engine::Text> played;
    engine::Ref<engine::Text> streak;
    engine::Ref<engine::Image> panel;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Fill();
    void ApplyTheme(bool candy);
    int theme_ = -1;
};

// Lays the figures out on a result panel (800 x 700, its art `panelImage`) and returns their component.
ResultFigures& BuildResultFigures(engine::Engine& e, engine::GameObject& panel, engine::Image& panelImage,
                                  bool win);

}  // namespace app
