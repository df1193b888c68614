#pragma once
// Keeps the statistics of the game on the table. A game counts as played once its first move is made,
// as won when the win panel opens; it ends without a win when the lose panel opens or when the table
// goes (restart, back to Ludo) before either panel.

#include "engine/object.h"
#include "solitaire/cards/enums.h"

namespace Games::solitaire {

class StatisticsTracker : public engine::Component {
public:
    // A game cut off by the end of the application counts as given up.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float PlaySeconds() const;

    Enums::ModeGame mode_ = Enums::ModeGame::None;
    bool counted_ = false;
    bool finished_ = false;
};

}  // namespace Games::solitaire
