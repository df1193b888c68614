#pragma once
// One card object of the table: its model (face data, place, face up or down), the player's drags,
// drops and taps on it, the tests of where it may go, and its single move routine.
//
// Timing: every move is a flight of DurationMoving (0.1 s) with the default easing; a card is never in
// two flights (a new move, drag or tap first completes the running one, landing callback included).
// Pile lists change when a target accepts the card; the landing only re-parents the card (and the run
// it carries) under the pile's anchor, plays the sound and asks for the win and lose tests. The error
// shake holds the animator bool "IsRotation" for 0.05 s.
//
// Drags and taps act only on a face-up card while the game is Playing; a stock or waste card must be
// the waste's top card, a foundation card its foundation's top card.

#include <functional>
#include <memory>

#include "engine/animator.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "solitaire/cards/card_list.h"
#include "solitaire/cards/card_properties.h"
#include "solitaire/cards/card_ui.h"
#include "solitaire/cards/enums.h"

namespace Games::solitaire {

class CardBehaviour : public engine::Component {
public:
    static constexpr float kShakeSeconds = 0.05f;
    static constexpr const char* kRotationParameter = "IsRotation";

    CardBehaviour();

    CardUI cardUI;
    engine::Ref<engine::Animator> animation;
    // Created with the card and kept for its whole life (undo records point at it).
    std::unique_ptr<CardProperties> properties;
    engine::Vec3 pointer;         // card position minus pointer position at the start of a drag (z = 0)
    engine::Vec3 positionUpdate;  // last position given while dragging
    engine::Ref<engine::GameObject> parentHolder;  // parent before a drag or tap, restored by a failed drop
    int LastSlidingIndex = 0;                      // child index in that parent
    bool IsDrag = false;                           // a drag began and no tap has been seen since
    engine::Vec3 targetPositionCards;              // where the card belongs in its pile (world)
    int IsRotation = 0;                            // identifier of the animator bool "IsRotation"

    // --- model ---
    // Binds the card to a face and a place and turns it face up or down; clears IsDrag.
    void Init(CardDataPtr dataProperties, Enums::CardBoard cardOnBoard, bool IsUnlocked = false);
    // Face up shows the face; face down shows the back of the controller's theme (Default without one).
    // Tells the game controller, which keeps the list of face-down cards.
    void UnlockCard(bool IsUnlock);
    void UpdateStateCard(Enums::CardBoard cardState);
    bool IsUnlocked() const { return properties->IsCardUnlocked; }
    bool IsCardUseForPlaying() const { return properties->IsCardOnBoard(); }
    const CardDataPtr& GetDataCard() const { return properties->properties; }
    CardProperties* GetProperties() const { return properties.get(); }
    // Copies the values of `param` into the card's own record (the record itself stays the same object).
    void UpdateDataCard(const CardProperties& param);
    // Re-skins with another theme's face, keeping place and side; clears IsDrag.
    void UpdateStyle(CardDataPtr card);
    // Shows the current face or back again (after the deck's pictures were redrawn).
    void RefreshImage();
    // Switch off the hint display; nothing happens to the card itself.
    void DisableOutline();
    void Refresh() { DisableOutline(); }

    // --- pointer ---
    uint32_t PointerEvents() const override {
        return engine::kPointerClick | engine::kBeginDrag | engine::kDrag | engine::kEndDrag;
    }
    void OnBeginDrag(const engine::PointerEvent& eventData) override;
    void OnDrag(const engine::PointerEvent& eventData) override;
    void OnEndDrag(const engine::PointerEvent& eventData) override;
    void OnPointerClick(const engine::PointerEvent& eventData) override;

    // --- move tests: each returns whether the move was made (and has made it) ---
    // Drop on a column / a foundation at world position positionCard (the card's own position).
    bool DoCheckOnPlayingCards(Enums::CardPlayingEnums holder, engine::Vec3 positionCard);
    bool DoCheckOnResultCards(Enums::ResultManager holder, engine::Vec3 positionCard);
    // Tap move to a column / a foundation (IsFromHolderHint: the card comes from the waste).
    bool DoCheckOnPlayingCards(Enums::CardPlayingEnums holder);
    bool DoCheckOnResultCards(Enums::ResultManager holder, bool IsFromHolderHint = false);
    // Tap moves to foundations 1 to 4 in order; true at the first success (the end-game collection).
    bool DoUpdateResultRegions();

    // --- move execution ---
    void DoingUpdatePlayingRegions(Enums::CardPlayingEnums holder);
    void DoUpdateResultRegions(Enums::ResultManager holder);
    // Re-parents the carried run under the card's pile anchor (run cards travel as the card's children).
    void DistributeTheFollowCards(bool resetPosition = true);
    // Completes a running move (with its callback), then flies to position over DurationMoving.
    void MovingToPosition(engine::Vec3 position, bool isLocalMove = false,
                          std::function<void()> OnCompletedMoving = {});
    bool IsMoving() const;
    // Completes a running move at once, landing callback included.
    void CompleteMoving();
    void DoErrorChoise();
    void TurnOffErrorNotification();

    void Awake() override;
    void OnDestroy() override;

    // The drop box: p strictly inside the 1.5 x 2.0 rectangle centred on q.
    static bool IsInsideDropBox(engine::Vec3 p, engine::Vec3 q);

private:
    bool PassesGuards() const;
    // Hands the carried run back to the card as children of the card (a refused or failed move).
    void ReturnRunToColumn();
    // Records the move, takes the card off its pile and applies the score (step 1 and 2 of a move).
    void TakeOffSource(bool toFoundation, bool callerRelaysWaste);
    void Land(bool toColumn, Enums::CardPlayingEnums column);
    void ShowScore();
    void CountMove();

    engine::TweenHandle move_;
    std::function<void()> onLanded_;
};

}  // namespace Games::solitaire
