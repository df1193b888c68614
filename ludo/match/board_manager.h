#pragma once
// The turn controller: binds the game type, keeps the playing regions in a ring and passes the turn.

#include <list>
#include <vector>

#include "common/single_instance.h"
#include "engine/callback_list.h"
#include "engine/object.h"
#include "ludo/board/region.h"
#include "ludo/board/turn_controller.h"

namespace Games::Ludo {

// NextTurn, the turn rotation that a region's end of turn invokes, comes with the TurnController base.
class BoardManager : public Games::SingleInstance<BoardManager, TurnController> {
public:
    using RegionRing = std::list<engine::Ref<Region>>;

    // The screens around the match hear of its start and its end through these lists of the engine,
    // which they may join before a turn controller exists.
    // Invoked first when a match starts, before the interstitial and the bound start.
    struct MatchStartsDelegate : engine::CallbackList<> {};
    static MatchStartsDelegate& MatchStarts(engine::Engine& e);
    // Invoked when only one region is left: the match is over.
    struct MatchOverDelegate : engine::CallbackList<> {};
    static MatchOverDelegate& MatchOver(engine::Engine& e);

    engine::CallbackList<> StartGame;
    std::vector<engine::Ref<Region>> winingPlayerNames;
    // The node of the region whose turn it is; before a match, a placeholder that belongs to no ring.
    RegionRing::iterator currentActivatedeRegion;

    BoardManager();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetMode();
    void ClearMode();
    void PlayMatch();
    void StartGameOfTypeLocal();
    void StartGameOfTypeVsComputer();
    void InitiateTurn(RegionRing ring);
    void NextTurnLocalMode();
    void NextTurnVsComputerMode();
    void StartDicing();
    void MoveToken(Token& token);
    // Takes the current (just finished) region out of the ring; true when that ended the match.
    bool RemoveRegion() override;
    void AddNameToWinningList(Region& region) override;
    // Held while the game manager's status is Paused.
    bool MatchHeld() const override;
    void ShowWinningList();

    // The region whose turn it is (empty before a match).
    Region* CurrentRegion() const { return currentActivatedeRegion->Get(); }
    const RegionRing& ActiveRegions() const { return activeRegionList; }
    int WinnerNumber() const { return winnerNumber; }

private:
    void ShowTurn(Region& r);
    void HideTurn(Region& r);
    void DropCurrent() { currentActivatedeRegion = placeholder_.begin(); }

    RegionRing activeRegionList;
    int winnerNumber = 0;
    RegionRing placeholder_;
};

}  // namespace Games::Ludo
