/*
 * Turns taps and drags on one card into moves. A gesture passes the guards, lands the running
 * flights and counts a move, then tries the piles: a drag tries columns before foundations by drop
 * position, a tap tries foundations before columns by acceptance alone. An accepted move runs
 * TakeOffSource, which records undo and changes the score, then one of the two region updates,
 * which change the piles at once and start the flight; Land settles the parenting on arrival.
 * Cards lying on the moved card pass between these steps through the helper's cardsMemoryTemp, so
 * that list must be cleared before a new move fills it.
 */
#include "solitaire/cards/card_behaviour.h"

#include <functional>
#include <string>

#include "engine/engine.h"
#include "solitaire/cards/data_system.h"
#include "solitaire/cards/helper.h"
#include "solitaire/cards/helper_cards_manager.h"
#include "solitaire/cards/hiden_cards_manager.h"
#include "solitaire/cards/playing_cards_manager.h"
#include "solitaire/cards/result_cards_manager.h"
#include "solitaire/flow/game_manager.h"
#include "solitaire/flow/game_play.h"
#include "solitaire/flow/hint_cards_manager.h"
#include "solitaire/flow/undo_system.h"
#include "solitaire/screens/contains.h"
#include "solitaire/screens/hud_system.h"
#include "solitaire/screens/sound_systems.h"

namespace Games::solitaire {

namespace {
constexpr int kColumns = 7;
constexpr int kFoundations = 4;
// The loops count columns from 0 to 6 and foundations from 0 to 3, so both enums must number their
// piles from 0 without gaps.
Enums::CardPlayingEnums ColumnAt(int i) { return static_cast<Enums::CardPlayingEnums>(i); }
Enums::ResultManager FoundationAt(int i) { return static_cast<Enums::ResultManager>(i); }
}  // namespace

// The mask clears the top bit, so the hash fits a non-negative int.
CardBehaviour::CardBehaviour()
    : properties(std::make_unique<CardProperties>()),
      IsRotation(static_cast<int>(std::hash<std::string>{}(kRotationParameter)&0x7fffffff)) {}

void CardBehaviour::Awake() {}

// Takes the card out of the helper's flight list and drag slot. A drag slot left filled would make
// OnPointerClick refuse taps on the other cards.
void CardBehaviour::OnDestroy() {
    if (HelperCardsManager* h = HelperCardsManager::Instance(engine())) {
        h->RemoveFlying(this);
        if (h->draggedCard == this) h->draggedCard.Reset();
    }
}

// --- model ---------------------------------------------------------------------------------------

void CardBehaviour::Init(CardDataPtr dataProperties, Enums::CardBoard cardOnBoard, bool IsUnlocked) {
    if (!properties) {
        engine().log().Error("Cards was not found the properties.");
        return;
    }
    // The data goes in before UnlockCard, which takes the face image from it.
    properties->InitCard(std::move(dataProperties), cardOnBoard);
    IsDrag = false;
    UnlockCard(IsUnlocked);
}

// Sets the flag, then the picture, then tells GamePlay. A card without an owner still gets its
// flag, and its face when unlocked, but no manager is looked up for it. A locked card shows the
// default image of the current theme, or of the Default theme when there is no GamePlay.
void CardBehaviour::UnlockCard(bool IsUnlock) {
    properties->IsCardUnlocked = IsUnlock;
    GamePlay* gp = owner() ? GamePlay::Instance(engine()) : nullptr;
    if (IsUnlock) {
        if (const CardDataPtr& d = GetDataCard()) cardUI.UpdateImageCard(d->GetCardSprite());
        if (gp) gp->UpdateUnlockedCard(this);
        return;
    }
    const Enums::Themes theme = gp ? gp->GameThemes : Enums::Themes::Default;
    if (owner())
        if (DataSystem* data = DataSystem::Instance(engine()))
            cardUI.UpdateImageCard(data->GetDefaultCard(static_cast<int>(theme)));
    if (gp) gp->UpdatedLockedCard(this);
}

void CardBehaviour::UpdateStateCard(Enums::CardBoard cardState) { properties->UpdateStateCard(cardState); }

void CardBehaviour::UpdateDataCard(const CardProperties& param) {
    // Copies into the card's own object, so the two cards share no properties; being handed its
    // own properties changes nothing.
    if (&param != properties.get()) *properties = param;
}

void CardBehaviour::UpdateStyle(CardDataPtr card) {
    // Read before Init, which writes the flag again, so a restyled card stays locked or unlocked
    // as it was.
    const bool unlocked = properties->IsCardUnlocked;
    Init(std::move(card), properties->cardOnBoard, unlocked);
    UnlockCard(unlocked);
    IsDrag = false;
}

// Redraws the picture without touching the lock flag or notifying GamePlay, unlike UnlockCard.
void CardBehaviour::RefreshImage() {
    if (IsUnlocked()) {
        if (const CardDataPtr& d = GetDataCard()) cardUI.UpdateImageCard(d->GetCardSprite());
        return;
    }
    const GamePlay* gp = GamePlay::Instance(engine());
    if (DataSystem* data = DataSystem::Instance(engine()))
        cardUI.UpdateImageCard(
            data->GetDefaultCard(static_cast<int>(gp ? gp->GameThemes : Enums::Themes::Default)));
}

void CardBehaviour::DisableOutline() {
    if (HintCardsManager* hint = HintCardsManager::Instance(engine())) hint->DisableHint();
}

// --- helpers -------------------------------------------------------------------------------------

bool CardBehaviour::IsInsideDropBox(engine::Vec3 p, engine::Vec3 q) {
    // The box is one card in size, centred on q, with its edges excluded and z ignored. For a card
    // width of 2 and q.x = 5, p.x = 5.9 is inside and p.x = 6 is not.
    const float hw = Contains::OffSetWidthCard / 2, hh = Contains::OffSetHeightCard / 2;
    return q.x - hw < p.x && p.x < q.x + hw && q.y - hh < p.y && p.y < q.y + hh;
}

// The common test for whether this card may move now: unlocked, game ready, last one showing if it
// is on the hidden holder, and on top if it is on a foundation. Callers repeat it after landing
// flights, because a landing can change the answer.
bool CardBehaviour::PassesGuards() const {
    if (!IsUnlocked()) return false;
    const GameManager* gm = GameManager::Instance(engine());
    if (!gm || !gm->IsGameReady()) return false;
    if (properties->IsCardOnHidenHolder()) {
        const HidenCardsManager* hid = HidenCardsManager::Instance(engine());
        if (!hid || !hid->IsThatLastCardsShowing(this)) return false;
    }
    // Only a foundation's top card can be picked up: one beneath it (its successor may still be flying
    // in) would leave that card with nothing below it.
    if (const ResultCardsManager* rm = ResultCardsManager::Instance(engine()))
        if (rm->ReturnEnumHolder(this) != Enums::ResultManager::None && !rm->IsTopCard(this)) return false;
    return true;
}

void CardBehaviour::ShowScore() {
    if (HudSystem* hud = HudSystem::Instance(engine())) hud->UpdateScore(Contains::Score(engine()));
}

// Runs when a gesture starts, before any pile is tried, so a tap or drag that finds no pile counts
// too.
void CardBehaviour::CountMove() {
    engine::Engine& e = engine();
    Contains::SetMoves(e, Contains::Moves(e) + 1);
    if (HudSystem* hud = HudSystem::Instance(e)) hud->UpdateMove(Contains::Moves(e));
}

// Gives the carried cards this card's parent, puts them at their stored targets and empties the
// list. Serves the paths where no pile anchor is found; with an empty list it does nothing.
void CardBehaviour::ReturnRunToColumn() {
    HelperCardsManager* helper = HelperCardsManager::Instance(engine());
    if (!helper || !helper->IsExistsAnyCardsInTheHolder()) return;
    engine::GameObject* parent = gameObject().parent();
    for (auto& ref : helper->cardsMemoryTemp)
        if (CardBehaviour* c = ref.Get()) {
            c->gameObject().SetParent(parent, true);
            c->transform().SetPosition(c->targetPositionCards);
        }
    helper->RefreshTheMemory();
}

// --- pointer -------------------------------------------------------------------------------------

void CardBehaviour::OnBeginDrag(const engine::PointerEvent& event) {
    // Set even when the pick-up is refused below, so a click arriving after the drag is swallowed
    // by OnPointerClick and does not play a tap move.
    IsDrag = true;
    if (!PassesGuards()) return;
    HelperCardsManager* helper = HelperCardsManager::Instance(engine());
    if (!helper || !helper->GetTheTransformOfHolder()) return;
    // Every flight lands first: the card, the cards on it and the piles are settled before the pick-up.
    helper->CompleteAllMoves();
    // Landing runs the callbacks of other moves, which can turn cards up or end the game, so the
    // earlier answer may be out of date.
    if (!PassesGuards()) return;
    engine::Engine& e = engine();
    if (GamePlay* gp = GamePlay::Instance(e)) gp->DisableHintGame();
    CountMove();
    // The grip is measured where the finger went down, not where it crossed the drag threshold, so the
    // card stays under the finger instead of trailing it by the threshold.
    const engine::Vec3 world = Helper::GetWorldPosition(e, event.pressPosition);
    const engine::Vec3 pos = transform().position();
    // Offset from finger to card. With the card at (3, 2) and the finger at (2.5, 2.25) it is
    // (0.5, -0.25); when the finger reaches (4, 1), OnDrag puts the card at (4.5, 0.75).
    pointer = {pos.x - world.x, pos.y - world.y, 0};
    parentHolder = engine::Ref<engine::GameObject>(gameObject().parent());
    // Parent and index must be read before the card moves to the helper's holder; OnEndDrag uses
    // them to put it back.
    LastSlidingIndex = gameObject().GetSiblingIndex();
    gameObject().SetParent(helper->GetTheTransformOfHolder(), true);
    gameObject().SetAsLastSibling();
    // Emptied even for a card that is in no column, or a run left from an earlier move would
    // travel with it.
    helper->RefreshTheMemory();
    if (const PlayingCardsManager* pcm = PlayingCardsManager::Instance(e)) {
        const Enums::CardPlayingEnums column = pcm->ReturnEnumHolder(this);
        if (column != Enums::CardPlayingEnums::None) {
            // The cards lying on this one become its children and follow the drag. The column
            // still lists them all, so a refused drop has no pile to repair.
            helper->cardsMemoryTemp = pcm->GetCardAfterThis(column, this);
            for (auto& ref : helper->cardsMemoryTemp)
                if (CardBehaviour* c = ref.Get()) c->gameObject().SetParent(&gameObject(), true);
        }
    }
    // Set last: after any early return above, OnDrag and OnEndDrag ignore the gesture.
    helper->draggedCard = engine::Ref<CardBehaviour>(this);
}

void CardBehaviour::OnDrag(const engine::PointerEvent&) {
    const HelperCardsManager* helper = HelperCardsManager::Instance(engine());
    if (!helper || helper->draggedCard != this) return;
    if (!PassesGuards() || !IsDrag) return;
    const engine::Vec3 world = Helper::GetWorldPosition(engine());
    positionUpdate = {world.x + pointer.x, world.y + pointer.y, 0};
    transform().SetPosition(positionUpdate);
}

void CardBehaviour::OnEndDrag(const engine::PointerEvent&) {
    HelperCardsManager* helper = HelperCardsManager::Instance(engine());
    // Only the drag that picked the card up puts it down.
    if (!helper || helper->draggedCard != this) return;
    helper->draggedCard.Reset();
    // A drag is always resolved, even when the game stopped accepting moves meanwhile: the card
    // then simply goes back.
    if (PassesGuards()) {
        DisableOutline();
        const engine::Vec3 p = transform().position();
        // The first pile that accepts wins, columns before foundations. The card's own pile is
        // refused by the tests, so dropping it where it came from ends in the flight back.
        for (int k = 0; k < kColumns; ++k)
            if (DoCheckOnPlayingCards(ColumnAt(k), p)) return;
        for (int f = 0; f < kFoundations; ++f)
            if (DoCheckOnResultCards(FoundationAt(f), p)) return;
    }
    // No pile accepted the card, so targetPositionCards still holds the place it was picked up
    // from, and the piles still list it there.
    MovingToPosition(targetPositionCards, false, [this] {
        engine::Engine& e = engine();
        // Back under the pile that holds the card (the anchors may have changed during the drag).
        engine::GameObject* home = parentHolder.Get();
        if (const PlayingCardsManager* pcm = PlayingCardsManager::Instance(e))
            if (engine::GameObject* a = pcm->GetParrentOfCards(pcm->ReturnEnumHolder(this))) home = a;
        if (const ResultCardsManager* rm = ResultCardsManager::Instance(e))
            if (engine::GameObject* a = rm->GetHolderCards(rm->ReturnEnumHolder(this))) home = a;
        if (const HidenCardsManager* hid = HidenCardsManager::Instance(e);
            hid && hid->IsHaveCardsOnShower(this))
            home = hid->TransformCardsShower.Get();
        if (home) {
            gameObject().SetParent(home, true);
            // The saved index has a meaning just under the parent it was read from.
            if (home == parentHolder.Get()) gameObject().SetSiblingIndex(LastSlidingIndex);
            // False keeps the stored targets of the carried cards, since their column has not
            // changed.
            DistributeTheFollowCards(false);
        } else {
            ReturnRunToColumn();
        }
        DoErrorChoise();
        parentHolder.Reset();
        GamePlay* gp = GamePlay::Instance(e);
        const HidenCardsManager* hid = HidenCardsManager::Instance(e);
        if (gp) {
            gp->DoCheckWiningCondition();
            if (hid && !hid->IsExistAnyCards()) gp->CheckIsConditionLose();
        }
    });
}

void CardBehaviour::OnPointerClick(const engine::PointerEvent&) {
    if (!IsUnlocked()) return;
    const GameManager* gm = GameManager::Instance(engine());
    if (!gm || !gm->IsGameReady()) return;
    // This click is the end of a drag: it clears the flag and makes no move.
    if (IsDrag) {
        IsDrag = false;
        return;
    }
    if (!PassesGuards()) return;
    HelperCardsManager* helper = HelperCardsManager::Instance(engine());
    if (!helper || helper->draggedCard) return;
    helper->CompleteAllMoves();
    if (!PassesGuards()) return;
    engine::Engine& e = engine();
    parentHolder = engine::Ref<engine::GameObject>(gameObject().parent());
    LastSlidingIndex = gameObject().GetSiblingIndex();
    if (GamePlay* gp = GamePlay::Instance(e)) gp->DisableHintGame();
    CountMove();
    // Remembered now, because an accepted move changes the card's board state to CardUse before
    // the check after it.
    const bool fromWaste = properties->IsCardOnHidenHolder();
    for (int f = 0; f < kFoundations; ++f) {
        // Passing true for a waste card skips the test that it is the last card of a column, which
        // it could not meet.
        if (DoCheckOnResultCards(FoundationAt(f), fromWaste)) {
            // The foundation test left the waste refresh to its caller, so it happens here, after
            // the card has joined its new pile.
            if (fromWaste)
                if (HidenCardsManager* hid = HidenCardsManager::Instance(e)) hid->RefreshCards();
            if (PlayingCardsManager* pcm = PlayingCardsManager::Instance(e)) pcm->UnlockLastCards();
            return;
        }
    }
    // A tap does not bring a foundation card back down to a column; that takes a drag.
    if (const ResultCardsManager* rm = ResultCardsManager::Instance(e);
        !fromWaste && rm && rm->ReturnEnumHolder(this) != Enums::ResultManager::None) {
        DoErrorChoise();
        return;
    }
    for (int k = 0; k < kColumns; ++k)
        if (DoCheckOnPlayingCards(ColumnAt(k))) return;
    DoErrorChoise();
}

// --- move tests ----------------------------------------------------------------------------------

bool CardBehaviour::DoCheckOnPlayingCards(Enums::CardPlayingEnums holder, engine::Vec3 positionCard) {
    // The drop version: the position must lie in the box around the column's last position, and
    // the column must accept the card. All tests come before TakeOffSource, which already changes
    // piles, score and undo.
    const PlayingCardsManager* pcm = PlayingCardsManager::Instance(engine());
    if (!pcm || !pcm->Column(holder) || pcm->IsExistsThisCard(this, holder)) return false;
    if (!IsInsideDropBox(positionCard, pcm->GetLastPositionInHolder(holder))) return false;
    if (!pcm->IsAccepting(holder, this)) return false;
    TakeOffSource(false, false);
    DoingUpdatePlayingRegions(holder);
    return true;
}

bool CardBehaviour::DoCheckOnResultCards(Enums::ResultManager holder, engine::Vec3 positionCard) {
    const ResultCardsManager* rm = ResultCardsManager::Instance(engine());
    if (!rm || !rm->Foundation(holder) || rm->IsExistsThisCard(this, holder)) return false;
    if (!IsInsideDropBox(positionCard, rm->GetLastPositionInHolder(holder))) return false;
    if (!rm->IsAccepting(holder, this)) return false;
    TakeOffSource(true, false);
    DoUpdateResultRegions(holder);
    return true;
}

bool CardBehaviour::DoCheckOnPlayingCards(Enums::CardPlayingEnums holder) {
    // The tap version has no position to test, so the first accepting column in order takes the
    // card.
    engine::Engine& e = engine();
    const PlayingCardsManager* pcm = PlayingCardsManager::Instance(e);
    HelperCardsManager* helper = HelperCardsManager::Instance(e);
    if (!pcm || !helper || !pcm->Column(holder) || pcm->IsExistsThisCard(this, holder)) return false;
    // Only an accepted tap collects the cards lying on the card: a refused one leaves no carried run.
    if (!pcm->IsAccepting(holder, this)) return false;
    helper->RefreshTheMemory();
    // A waste card has no cards lying on it, so just a card from a column collects a run.
    if (!properties->IsCardOnHidenHolder()) {
        const Enums::CardPlayingEnums own = pcm->ReturnEnumHolder(this);
        if (own != Enums::CardPlayingEnums::None) {
            helper->cardsMemoryTemp = pcm->GetCardAfterThis(own, this);
            for (auto& ref : helper->cardsMemoryTemp)
                if (CardBehaviour* c = ref.Get()) c->gameObject().SetParent(&gameObject(), true);
        }
    }
    TakeOffSource(false, false);
    DoingUpdatePlayingRegions(holder);
    return true;
}

bool CardBehaviour::DoCheckOnResultCards(Enums::ResultManager holder, bool IsFromHolderHint) {
    // With IsFromHolderHint false the card must be the last of its column. With true that test is
    // waived, and for a waste card the caller must then call RefreshCards, because TakeOffSource
    // is told not to.
    engine::Engine& e = engine();
    const ResultCardsManager* rm = ResultCardsManager::Instance(e);
    const PlayingCardsManager* pcm = PlayingCardsManager::Instance(e);
    if (!rm || !rm->Foundation(holder)) return false;
    if (!IsFromHolderHint && !(pcm && pcm->IsThisLastCard(this))) return false;
    if (!rm->IsAccepting(holder, this)) return false;
    TakeOffSource(true, true);
    DoUpdateResultRegions(holder);
    return true;
}

bool CardBehaviour::DoUpdateResultRegions() {
    // Tries the foundations without a pointer gesture; it accepts just a column's last card and
    // does not count a move itself.
    for (int f = 0; f < kFoundations; ++f)
        if (DoCheckOnResultCards(FoundationAt(f), false)) return true;
    return false;
}

// --- move execution ------------------------------------------------------------------------------

void CardBehaviour::TakeOffSource(bool toFoundation, bool callerRelaysWaste) {
    // Scores by route: waste to foundation adds ScoreResultCards; waste to column and column to
    // foundation add ScoreMoveCards; column to column adds nothing; foundation to column takes
    // ScoreResultCards away.
    engine::Engine& e = engine();
    // Read before any change, so the undo record holds the score from before the move.
    const int score = Contains::Score(e);
    UndoSystem* undo = UndoSystem::Instance(e);
    if (properties->IsCardOnHidenHolder()) {
        HidenCardsManager* hid = HidenCardsManager::Instance(e);
        // Recorded while the holder still has the card; after OutOfHolder the question whether it
        // was on show would come too late.
        if (undo)
            undo->RecordState(this, targetPositionCards, true, Enums::CardPlayingEnums::None,
                              Enums::ResultManager::None, IsUnlocked(), hid && hid->IsHaveCardsOnShower(this),
                              score, false);
        if (hid) hid->OutOfHolder(this);
        Helper::UpdateScore(e, toFoundation ? Contains::ScoreResultCards : Contains::ScoreMoveCards);
        ShowScore();
        if (hid && !callerRelaysWaste) hid->RefreshCards();
        return;
    }
    ResultCardsManager* rm = ResultCardsManager::Instance(e);
    PlayingCardsManager* pcm = PlayingCardsManager::Instance(e);
    const Enums::ResultManager rf = rm ? rm->ReturnEnumHolder(this) : Enums::ResultManager::None;
    const Enums::CardPlayingEnums rc = pcm ? pcm->ReturnEnumHolder(this) : Enums::CardPlayingEnums::None;
    // Both pile values are looked up before the card is removed, so undo knows where it came from.
    if (undo) undo->RecordState(this, targetPositionCards, false, rc, rf, IsUnlocked(), false, score, false);
    if (rf != Enums::ResultManager::None) {
        rm->OutOfHolder(this);
        // An Ace moved between two empty foundations earns nothing: otherwise it could be farmed.
        Helper::UpdateScore(e, toFoundation ? 0 : -Contains::ScoreResultCards);
        ShowScore();
    }
    if (rc != Enums::CardPlayingEnums::None) {
        pcm->RemoveThisCard(this);
        Helper::UpdateScore(e, toFoundation ? Contains::ScoreMoveCards : 0);
        ShowScore();
    }
}

void CardBehaviour::DoingUpdatePlayingRegions(Enums::CardPlayingEnums holder) {
    engine::Engine& e = engine();
    UpdateStateCard(Enums::CardBoard::CardUse);
    PlayingCardsManager* pcm = PlayingCardsManager::Instance(e);
    HelperCardsManager* helper = HelperCardsManager::Instance(e);
    engine::GameObject* anchor = pcm ? pcm->GetParrentOfCards(holder) : nullptr;
    // Without an anchor there is nowhere to fly to, so the carried cards are at least released
    // from this card.
    if (!anchor) {
        ReturnRunToColumn();
        return;
    }
    if (helper && helper->GetTheTransformOfHolder())
        gameObject().SetParent(helper->GetTheTransformOfHolder(), true);
    // Asked before the card joins the column: afterwards the last position would be taken with
    // this card already in it.
    targetPositionCards = pcm->GetLastPositionInHolder(holder);
    MovingToPosition(targetPositionCards, false, [this, holder] { Land(true, holder); });
    pcm->UpdateNewCardToHolder(this, holder);
    gameObject().SetAsLastSibling();
    // The cards on it change column now, with it, so that the piles are right during the flight; they
    // travel as its children and are re-parented when it lands.
    if (helper) {
        // Handled in order, one at a time: each card's target is read after the previous card has
        // joined, so the run fans out as the column does.
        for (auto& ref : helper->cardsMemoryTemp) {
            CardBehaviour* c = ref.Get();
            if (!c) continue;
            pcm->RemoveThisCard(c);
            c->targetPositionCards = pcm->GetLastPositionInHolder(holder);
            pcm->UpdateNewCardToHolder(c, holder);
        }
        // With the list empty, DistributeTheFollowCards has no pile changes left to make at
        // landing and just re-parents the children.
        helper->RefreshTheMemory();
    }
    // The card it uncovered turns up as part of this move (and of its undo state).
    pcm->UnlockLastCards();
}

void CardBehaviour::DoUpdateResultRegions(Enums::ResultManager holder) {
    engine::Engine& e = engine();
    UpdateStateCard(Enums::CardBoard::CardUse);
    ResultCardsManager* rm = ResultCardsManager::Instance(e);
    HelperCardsManager* helper = HelperCardsManager::Instance(e);
    engine::GameObject* anchor = rm ? rm->GetHolderCards(holder) : nullptr;
    if (!anchor) return;
    if (helper && helper->GetTheTransformOfHolder())
        gameObject().SetParent(helper->GetTheTransformOfHolder(), true);
    // As for a column, the target is read before the card is added to the pile.
    targetPositionCards = rm->GetLastPositionInHolder(holder);
    MovingToPosition(targetPositionCards, false, [this] { Land(false, Enums::CardPlayingEnums::None); });
    rm->UpdateNewCardToHolder(this, holder);
    gameObject().SetAsLastSibling();
    if (PlayingCardsManager* pcm = PlayingCardsManager::Instance(e)) pcm->UnlockLastCards();
}

// Runs when the flight ends. It looks for a foundation anchor first and then a column anchor; with
// neither, the card keeps its present parent. The loss check waits until the hidden cards manager
// has no cards left.
void CardBehaviour::Land(bool toColumn, Enums::CardPlayingEnums) {
    engine::Engine& e = engine();
    // The anchor of the pile that holds the card now (a layout switch may have changed it).
    engine::GameObject* anchor = nullptr;
    PlayingCardsManager* pcm = PlayingCardsManager::Instance(e);
    if (const ResultCardsManager* rm = ResultCardsManager::Instance(e))
        anchor = rm->GetHolderCards(rm->ReturnEnumHolder(this));
    if (!anchor && pcm) anchor = pcm->GetParrentOfCards(pcm->ReturnEnumHolder(this));
    if (anchor) {
        gameObject().SetParent(anchor, true);
        gameObject().SetAsLastSibling();
    }
    if (toColumn) DistributeTheFollowCards(true);
    if (pcm) pcm->UnlockLastCards();
    if (SoundSystems* sound = SoundSystems::Instance(e)) sound->PlaySound(Enums::SoundIndex::Draw);
    parentHolder.Reset();
    GamePlay* gp = GamePlay::Instance(e);
    const HidenCardsManager* hid = HidenCardsManager::Instance(e);
    if (gp) {
        gp->DoCheckWiningCondition();
        if (hid && !hid->IsExistAnyCards()) gp->CheckIsConditionLose();
    }
}

// Settles the cards that travelled with this one, in two passes: first those still in the helper's
// list, which rejoin this card's column, then the remaining card children, which just change
// parent and go to their targets. With resetPosition true the first pass also gives new targets.
void CardBehaviour::DistributeTheFollowCards(bool resetPosition) {
    engine::Engine& e = engine();
    PlayingCardsManager* pcm = PlayingCardsManager::Instance(e);
    HelperCardsManager* helper = HelperCardsManager::Instance(e);
    engine::GameObject* parent = gameObject().parent();
    if (helper && helper->IsExistsAnyCardsInTheHolder() && pcm) {
        const Enums::CardPlayingEnums k = pcm->ReturnEnumHolder(this);
        // A copy, so the loop does not depend on the shared list while piles change.
        const CardList run = helper->cardsMemoryTemp;
        for (const auto& ref : run) {
            CardBehaviour* c = ref.Get();
            if (!c) continue;
            if (resetPosition && k != Enums::CardPlayingEnums::None)
                c->targetPositionCards = pcm->GetLastPositionInHolder(k);
            // Removed before it is added again, so the column does not list the card twice.
            pcm->RemoveThisCard(c);
            c->gameObject().SetParent(parent, true);
            if (k != Enums::CardPlayingEnums::None) pcm->UpdateNewCardToHolder(c, k);
        }
        helper->RefreshTheMemory();
    }
    // Cards that rode on this one (their piles already know them) join its parent too.
    for (size_t i = 0; i < gameObject().ChildCount();) {
        // Re-parenting takes the child out of this list and the next one slides into its index, so
        // i advances just past children that are not cards. With children art, A, B: art moves i
        // to 1, A leaves, B is then at 1 and leaves too.
        engine::GameObject& child = gameObject().Child(i);
        CardBehaviour* c = child.GetComponent<CardBehaviour>();
        if (!c) {
            ++i;
            continue;
        }
        child.SetParent(parent, true);
        child.transform().SetPosition(c->targetPositionCards);
    }
}

void CardBehaviour::MovingToPosition(engine::Vec3 position, bool isLocalMove,
                                     std::function<void()> OnCompletedMoving) {
    // Finishes a flight still under way first, so its landing callback runs before onLanded_ is
    // replaced.
    CompleteMoving();
    engine::Engine& e = engine();
    HelperCardsManager* helper = HelperCardsManager::Instance(e);
    if (helper) helper->AddFlying(this);
    onLanded_ = std::move(OnCompletedMoving);
    move_ = isLocalMove ? e.tweens().MoveLocal(gameObject(), position, Contains::DurationMoving)
                        : e.tweens().MoveWorld(gameObject(), position, Contains::DurationMoving);
    move_.OnComplete([this] {
        if (HelperCardsManager* h = HelperCardsManager::Instance(engine())) h->RemoveFlying(this);
        // Moved out and cleared before the call, because the callback may start a new flight that
        // stores its own callback in onLanded_; clearing afterwards would erase that one.
        std::function<void()> landed = std::move(onLanded_);
        onLanded_ = {};
        if (landed) landed();
    });
}

bool CardBehaviour::IsMoving() const { return move_.IsActive(); }

void CardBehaviour::CompleteMoving() {
    // The true makes the killed tween complete, so the card lands instead of stopping halfway.
    if (move_.IsActive()) engine().tweens().Kill(move_, true);
}

void CardBehaviour::DoErrorChoise() {
    if (engine::Animator* a = animation.Get()) a->SetBool(kRotationParameter, true);
    // Drops a turn-off still pending from an earlier error, which would otherwise cut the new
    // animation short; the full kShakeSeconds start again from here.
    CancelInvoke("TurnOffErrorNotification");
    Invoke("TurnOffErrorNotification", kShakeSeconds, [this] { TurnOffErrorNotification(); });
}

void CardBehaviour::TurnOffErrorNotification() {
    if (engine::Animator* a = animation.Get()) a->SetBool(kRotationParameter, false);
}

}  // namespace Games::solitaire
