#pragma once
// The solitaire game controller: the start of every game (table layout, theme, shuffle, the deal),
// the face-down card list, the win and lose checks, the hints, the layout switches and the blur.
//
// Start-up, each step a frame task kept in `handle`:
//   PrepareInitGame -> Introdution (start music, waits for the mode for ever, deals 1.0 s after it)
//                   -> DistributeTheCards (28 cards, one every 0.035 s) -> StartTheGame (Playing).
// The game state is Waiting throughout, so no player action reaches the table until the deal is over.

#include <vector>

#include "engine/math.h"
#include "engine/task.h"
#include "engine/ui.h"
#include "solitaire/cards/card_list.h"
#include "solitaire/cards/enums.h"
#include "solitaire/screens/singleton.h"

namespace Games::solitaire {

class CardBehaviour;

// A useful move found by the searches: `card` goes onto `target` (a pile's top card), into the empty
// column `emptyColumn`, or (an ace, `inPlace`) to a foundation of its own. A foundation card brought
// down names the column card `follow` that can then move onto it.
struct UsefulMove {
    engine::Ref<CardBehaviour> card;
    engine::Ref<CardBehaviour> target;
    engine::Ref<CardBehaviour> follow;
    Enums::CardPlayingEnums emptyColumn = Enums::CardPlayingEnums::None;
    bool inPlace = false;
    explicit operator bool() const { return static_cast<bool>(card); }
};

class GamePlay : public Singleton<GamePlay> {
public:
    static constexpr float waitingTime = 0.035f;  // pause between two dealt cards
    static constexpr float kModeToDealSeconds = 1.0f;
    static constexpr float kWinCollectSeconds = 0.07f;
    static constexpr float kWinPanelSeconds = 1.0f;

    // Full-screen blur behind panels and dialogs; may be absent.
    engine::Ref<engine::Canvas> blur;
    // Every start-up task of the game.
    std::vector<engine::TaskHandle> handle;
    // The deck of the current game in shuffled order.
    CardList cardGet;
    // Every card showing its back, in the order the cards were turned down.
    CardList CardLocked;
    CardList hintCards;
    CardList TheLastedHintCards;
    engine::TaskHandle winingHandle;
    engine::TaskHandle lostHandle;
    bool IsShowHint = false;
    Enums::Themes GameThemes = Enums::Themes::Default;
    engine::Ref<engine::GameObject> LandscapeRightTransform;
    engine::Ref<engine::GameObject> LandscapeLeftTransform;
    engine::Ref<engine::GameObject> PortraitLeftTransform;
    engine::Ref<engine::GameObject> PortraitRightTransform;

    // --- start of a game ---
    // Comes with the playing scene, before any tap can reach its mode buttons: the game's mode is
    // cleared here rather than at Start, which runs a frame later, after that frame's taps.
    void Awake() override;
    // Runs every time the playing scene starts: resets score and moves, makes a missing card set,
    // turns every card face down, lays the table out, shuffles, fills the stock and starts the deal.
    void Start() override;
    // Stops everything of this game (see StopAllCoroutine) before the controller goes.
    void OnDestroy() override;

    engine::Task PrepareInitGame();
    engine::Task Introdution();
    engine::Task DistributeTheCards();
    engine::Task StartTheGame();
    // Deals one card to column `holder`; face up when `increase` equals `indexCardUnlock`.
    void InstatiateTheCard(Enums::CardPlayingEnums holder, CardBehaviour* cardFound,
                           engine::GameObject* transformGet, int increase, int indexCardUnlock);

    // Called by the card's face switch: face down joins CardLocked (once), face up leaves it.
    void UpdatedLockedCard(CardBehaviour* card);
    void UpdateUnlockedCard(CardBehaviour* card);

    // Stops everything of the running game: the start-up tasks, the win and lose tasks, a running
    // undo, the hint display and every card flight (the restart and a scene change call it).
    void StopAllCoroutine();

    // The blur switch; nothing happens without a blur.
    void EnableBlur();
    void DisableBlur();
    bool IsBlurOn() const { return blurOn_; }

    // --- win and lose ---
    // Starts the win task once no card shows its back and the stock and waste are empty.
    void DoCheckWiningCondition();
    bool IsUnlockedAllCards() const;
    // Starts the lose task while a game is being played.
    void CheckIsConditionLose();
    // True when no useful move is left (see FindUsefulMove).
    bool IsCanotMove();
    engine::Task DoWining();
    engine::Task DoLose();

    // The first useful move: the tableau hint search, the waste hint search, a king run into an empty
    // column, a king from the waste (now or after drawing) into an empty column, or a foundation card
    // brought down so that a column card covering a face-down card can move onto it. `stockLeft` tells
    // whether the stock still has cards (a draw is then always possible). The game is lost when there
    // is neither a move nor a stock card.
    UsefulMove FindUsefulMove(bool* stockLeft = nullptr);

    // --- hints ---
    // Shows the first move found (a gliding copy of the card) or animates the stock; ignored while a
    // hint is on display.
    void ShowHintGame();
    // Stops every hint display and allows the next hint.
    void DisableHintGame();

    // --- layouts and theme ---
    void UpdatePortrait();
    void UpdateLandscape();
    // Re-lays every pile (one frame after a layout switch).
    void ResortCards();
    void ChangeStyleCards(Enums::Themes cardStyle);

private:
    void SwitchLayout(bool portrait);
    // Stops every start-up task, so that none of them starts the next step.
    void StopStartUp();
    void StopCardFlights(bool complete);
    bool blurOn_ = false;
    bool layoutPaused_ = false;
    bool startUpStopped_ = false;
};

}  // namespace Games::solitaire
