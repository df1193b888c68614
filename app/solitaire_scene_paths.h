#pragma once
// Paths of the solitaire table's objects (as app/solitaire_table.cpp names them), for the scene
// builders, players, tools and tests.

#include <string>

namespace app::solitaire_table_paths {

inline const std::string kRegistry = "SolitaireRegistry";
inline const std::string kPool = "PoolSystem";
// The pile managers, the drag layer's manager and the deck data.
inline const std::string kCards = "SolitaireCards";
// The table camera and its world-space canvas.
inline const std::string kTable = "SolitaireTable";
inline const std::string kCanvas = kTable + "/TableCanvas";
inline const std::string kDragLayer = kCanvas + "/DragLayer";
// Anchors of each layout: kPiles + "/" + layout + "/" + pile, e.g.
// "SolitaireTable/TableCanvas/Piles/PortraitRight/Column3".
inline const std::string kPiles = kCanvas + "/Piles";
// The empty-pile outlines of each layout (only the layout in use is shown).
inline const std::string kPlaces = kCanvas + "/Places";
inline constexpr const char* kLayoutNames[4] = {"PortraitRight", "PortraitLeft", "LandscapeRight",
                                                "LandscapeLeft"};

inline std::string Column(int k) { return "Column" + std::to_string(k); }          // k = 1..7
inline std::string Foundation(int f) { return "Foundation" + std::to_string(f); }  // f = 1..4
inline const std::string kStock = "Stock";
inline const std::string kWaste = "Waste";
inline std::string PileAnchor(const std::string& layout, const std::string& pile) {
    return kPiles + "/" + layout + "/" + pile;
}

}  // namespace app::solitaire_table_paths
