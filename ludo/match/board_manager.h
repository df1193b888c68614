#pragma once
// The turn controller: binds the game type, keeps the playing regions in a ring and passes the turn.

#include <list>
#include <vector>

#include "common/single_instance.h"
#include "engine/callback_list.h"
#include "engine/object.h"
#include "ludo/board/region.h"

namespace Games::Ludo {

class BoardManager : public Games::SingleInstance<BoardManager> {
public:
    using RegionRing = std::list<engine::Ref<Region>>;

    engine::CallbackList<> NextTurn;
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
    bool RemoveRegion();
    void AddNameToWinningList(Region& region);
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
