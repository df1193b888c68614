/*
 * Runs a match from binding to game over. SetMode fills the callback lists for the game type,
 * PlayMatch invokes the bound start, and that start colours the regions, creates tokens and hands
 * a ring of playing regions to InitiateTurn. NextTurn then moves currentActivatedeRegion round the
 * ring, and RemoveRegion takes finished regions out until at most one is left. CurrentRegion
 * dereferences the iterator unchecked, so code that empties the ring also parks it on the
 * placeholder.
 */
#include "ludo/match/board_manager.h"

#include <array>
#include <string>

#include "ads/ad_manager.h"
#include "engine/engine.h"
#include "ludo/board/board.h"
#include "ludo/board/computer_opponent.h"
#include "ludo/board/dice.h"
#include "ludo/board/winner_crown.h"
#include "ludo/match/circular_linked_list.h"
#include "ludo/match/game_manager.h"
#include "ludo/match/match_set_up.h"

namespace Games::Ludo {

// The placeholder holds one empty reference, so CurrentRegion yields null before a match.
// DropCurrent runs in the body because placeholder_ is declared after the iterator and must exist
// first.
BoardManager::BoardManager() : placeholder_(1) { DropCurrent(); }

void BoardManager::Awake() { SingleInstance::Awake(); }

BoardManager::MatchStartsDelegate& BoardManager::MatchStarts(engine::Engine& e) {
    return e.instances().Shared<MatchStartsDelegate>();
}

BoardManager::MatchOverDelegate& BoardManager::MatchOver(engine::Engine& e) {
    return e.instances().Shared<MatchOverDelegate>();
}

bool BoardManager::MatchHeld() const { return GameManager::MatchHeld(engine()); }

void BoardManager::OnEnable() { Token::MoveToken(engine()).Add<&BoardManager::MoveToken>(*this); }

void BoardManager::OnDisable() {
    Token::MoveToken(engine()).Remove<&BoardManager::MoveToken>(*this);
    ClearMode();
    // Clearing the ring destroys its nodes, so the iterator leaves it first.
    DropCurrent();
    activeRegionList.clear();
}

void BoardManager::SetMode() {
    // Binding on top of a bound type would run both rotations at each end of turn.
    ClearMode();
    Board* board = Board::instance(engine());
    // Without a board or game manager the lists stay as ClearMode left them, and PlayMatch finds
    // no start to invoke.
    if (!board || !GameManager::instance(engine())) return;
    Region* regions[] = {board->region1.Get(), board->region2.Get(), board->region3.Get(),
                         board->region4.Get()};
    if (GameManager::instance(engine())->currentGameType == GameType::VsComputer) {
        NextTurn.Add<&BoardManager::NextTurnVsComputerMode>(*this);
        StartGame.Add<&BoardManager::StartGameOfTypeVsComputer>(*this);
        for (Region* r : regions)
            if (r) r->MakeMove.Add<&Region::MakeMoveVsComputerMode>(*r);
        // The person plays region1; the other three go to the computer, even those a two-player
        // match leaves out.
        if (regions[0]) regions[0]->isAI = false;
        for (int i = 1; i < 4; ++i) {
            if (!regions[i]) continue;
            if (regions[i]->ai) regions[i]->ai->currentRegion = regions[i];
            regions[i]->isAI = true;
        }
    } else {
        NextTurn.Add<&BoardManager::NextTurnLocalMode>(*this);
        StartGame.Add<&BoardManager::StartGameOfTypeLocal>(*this);
        for (Region* r : regions)
            if (r) {
                r->MakeMove.Add<&Region::MakeMoveLocalMode>(*r);
                r->isAI = false;
            }
    }
}

void BoardManager::ClearMode() {
    NextTurn.Clear();
    StartGame.Clear();
    if (Board* board = Board::instance(engine()))
        for (Region* r :
             {board->region1.Get(), board->region2.Get(), board->region3.Get(), board->region4.Get()})
            if (r) r->MakeMove.Clear();
}

void BoardManager::PlayMatch() {
    MatchStarts(engine()).Invoke();
    if (AdManager::instance(engine())) AdManager::instance(engine())->ShowInterstitial();
    StartGame.Invoke();
}

void BoardManager::StartGameOfTypeLocal() {
    Board* board = Board::instance(engine());
    const MatchSetUp* setUp = MatchSetUp::Of(engine(), GameType::LocalMode);
    // All four regions are needed even for two players, since they are bound to references below.
    // Returning here leaves the game status and the ring untouched.
    if (!board || !setUp || !board->region1 || !board->region2 || !board->region3 || !board->region4) return;
    const std::array<RegionType, 4> colors = setUp->RegionColors();
    board->SetRegionsForLocal(colors[0], colors[1], colors[2], colors[3]);
    if (GameManager::instance(engine())) GameManager::instance(engine())->gameStatus = GameStatus::InGameplay;
    Region &r1 = *board->region1, &r2 = *board->region2, &r3 = *board->region3, &r4 = *board->region4;
    RegionRing ring;
    // Two players sit at region1 and region3; any count other than 2 or 3 brings in all four.
    if (setUp->NoOfActivePlayers() == 2) {
        board->CreateToken(r1, r3);
        ring = {&r1, &r3};
    } else if (setUp->NoOfActivePlayers() == 3) {
        board->CreateToken(r1, r2, r3);
        ring = {&r1, &r2, &r3};
    } else {
        board->CreateToken(r1, r2, r3, r4);
        ring = {&r1, &r2, &r3, &r4};
    }
    InitiateTurn(std::move(ring));
}

void BoardManager::StartGameOfTypeVsComputer() {
    Board* board = Board::instance(engine());
    const MatchSetUp* setUp = MatchSetUp::Of(engine(), GameType::VsComputer);
    if (!board || !setUp || !board->region1 || !board->region2 || !board->region3 || !board->region4) return;
    board->SetRegionsForVsComputer(setUp->SelectedColor());
    if (GameManager::instance(engine())) GameManager::instance(engine())->gameStatus = GameStatus::InGameplay;
    Region &r1 = *board->region1, &r2 = *board->region2, &r3 = *board->region3, &r4 = *board->region4;
    RegionRing ring;
    if (setUp->NoOfActivePlayers() == 2) {
        board->CreateToken(r1, r3);
        ring = {&r1, &r3};
    } else {
        board->CreateToken(r1, r2, r3, r4);
        ring = {&r1, &r2, &r3, &r4};
    }
    InitiateTurn(std::move(ring));
}

void BoardManager::InitiateTurn(RegionRing ring) {
    activeRegionList = std::move(ring);
    if (activeRegionList.empty()) {
        DropCurrent();
        return;
    }
    // The old ring's nodes are gone after the move, so the iterator must be set again. Both starts
    // put region1 first, which SetMode leaves to a person, so no computer roll is started here.
    currentActivatedeRegion = activeRegionList.begin();
    Region* r = CurrentRegion();
    if (!r || !r->dice) {
        engine().log().Info("null");
        return;
    }
    r->dice->EnableDice();
    r->ActivateArrow();
    r->SetHilight(true, ToString(r->regionType));
}

void BoardManager::ShowTurn(Region& r) {
    r.SetHilight(true, ToString(r.regionType));
    if (r.dice) r.dice->EnableDice();
    r.ActivateArrow();
}

void BoardManager::HideTurn(Region& r) {
    r.SetHilight(false);
    if (r.dice) r.dice->DisableDice();
    r.DeactivateArrow();
}

void BoardManager::NextTurnLocalMode() {
    if (activeRegionList.empty()) return;
    if (Region* r = CurrentRegion()) HideTurn(*r);
    currentActivatedeRegion = CircularLinkedList::NextOrFirst(activeRegionList, currentActivatedeRegion);
    if (Region* r = CurrentRegion()) ShowTurn(*r);
}

void BoardManager::NextTurnVsComputerMode() {
    if (activeRegionList.empty()) return;
    if (Region* r = CurrentRegion()) {
        r->SetHilight(false);
        r->DeactivateArrow();
        if (r->dice) r->dice->DisableDice();
    }
    currentActivatedeRegion = CircularLinkedList::NextOrFirst(activeRegionList, currentActivatedeRegion);
    Region* r = CurrentRegion();
    if (!r) return;
    ShowTurn(*r);
    // A computer region gets its roll started here, once ShowTurn has enabled its dice.
    if (r->isAI && r->ai) r->ai->StartCoroutine(r->ai->RollDice());
}

void BoardManager::StartDicing() {
    if (Region* r = CurrentRegion()) r->RollDice();
}

void BoardManager::MoveToken(Token& token) {
    // A token that is not activated or has no region is ignored; otherwise its region runs the
    // handler SetMode bound.
    if (!token.isActivated || !token.region) return;
    token.region->MakeMove.Invoke(token);
}

// Call it while the finished region is still current and after AddNameToWinningList: it only
// counts places, and the game over popup reads the winners list when MatchOver is invoked.
bool BoardManager::RemoveRegion() {
    Region* r = CurrentRegion();
    if (!r || activeRegionList.empty()) return false;
    engine().log().Info(r->gameObject().name());
    r->ResetUI();
    ++winnerNumber;
    if (WinnerCrown* crown = r->winnerCrown.Get()) {
        crown->SetCanvasGroup(true);
        if (crown->number) crown->number->SetText(std::to_string(winnerNumber));
    }
    // Cleared here because the following NextTurn hides the region before this one instead.
    r->SetHilight(false);
    r->DeactivateArrow();
    if (activeRegionList.size() == 1) {
        // Nothing is left to play against: the ring empties and the match is over.
        activeRegionList.clear();
        DropCurrent();
    } else {
        // Stepping back before erasing lets NextTurn land on the region after the finished one. In
        // a ring 1, 2, 3, 4 where 2 finishes, the current becomes 1, node 2 is erased and NextTurn
        // goes to 3. If 1 finishes, the current wraps to 4, its successor 1 is erased and the turn
        // passes to 2.
        currentActivatedeRegion =
            CircularLinkedList::PreviousOrLast(activeRegionList, currentActivatedeRegion);
        activeRegionList.erase(CircularLinkedList::NextOrFirst(activeRegionList, currentActivatedeRegion));
    }
    // Two or more regions play on. With three players the first finish leaves 2 and returns false;
    // the second leaves 1, which is now current, and ends the match.
    if (activeRegionList.size() != 1 && !activeRegionList.empty()) {
        engine().log().Info("game is on ");
        return false;
    }
    ShowWinningList();
    engine().log().Info("gameover");
    MatchOver(engine()).Invoke();
    return true;
}

void BoardManager::AddNameToWinningList(Region& region) { winingPlayerNames.emplace_back(&region); }

void BoardManager::ShowWinningList() {
    for (auto& r : winingPlayerNames)
        if (r) engine().log().Info(r->gameObject().name());
}

}  // namespace Games::Ludo
