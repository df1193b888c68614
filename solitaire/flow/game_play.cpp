/*
 * Runs one game from the shuffle to a win or a loss. Start resets the score, puts the shuffled
 * deck into the stock and launches a chain of tasks that waits for a mode, deals and opens the
 * table for play. After that, the win and lose checks start their own tasks, and the GameOver
 * state these set keeps the checks from starting again. FindUsefulMove and ShowHintGame share
 * hintCards, so each overwrites what the other found. A layout switch pauses all tasks until
 * ResortCards has laid the piles out again.
 */
#include "solitaire/flow/game_play.h"

#include <algorithm>

#include "ads/ad_manager.h"
#include "engine/engine.h"
#include "solitaire/cards/card_behaviour.h"
#include "solitaire/cards/data_system.h"
#include "solitaire/cards/helper.h"
#include "solitaire/cards/helper_cards_manager.h"
#include "solitaire/cards/hiden_cards_manager.h"
#include "solitaire/cards/playing_cards_manager.h"
#include "solitaire/cards/result_cards_manager.h"
#include "solitaire/flow/game_manager.h"
#include "solitaire/flow/hint_cards_manager.h"
#include "solitaire/flow/numbered_deals.h"
#include "solitaire/flow/undo_system.h"
#include "solitaire/flow/winnable_deals.h"
#include "solitaire/screens/contains.h"
#include "solitaire/screens/hud_system.h"
#include "solitaire/screens/mutil_resolution.h"
#include "solitaire/screens/pool_system.h"
#include "solitaire/screens/sound_systems.h"

namespace Games::solitaire {

namespace {

using Column = Enums::CardPlayingEnums;
using Foundation = Enums::ResultManager;

bool Contains_(const CardList& list, const CardBehaviour* card) {
    return std::any_of(list.begin(), list.end(),
                       [card](const engine::Ref<CardBehaviour>& c) { return c.Get() == card; });
}

// A card without data counts as black.
bool IsRed(const CardBehaviour& c) {
    const Enums::CardType t = c.GetDataCard() ? c.GetDataCard()->GetCardType() : Enums::CardType::None;
    return t == Enums::CardType::Heart || t == Enums::CardType::Diamond;
}

// 0 lies below the ace, so a card without data is never taken for a king.
int Rank(const CardBehaviour& c) { return c.GetDataCard() ? c.GetDataCard()->GetCardValue() : 0; }

// The waste indexes a search looks at: the top, then the cards that would lie on top if the waste
// were dealt again from its start in packets of `step` (hard mode, 7 cards: 6, 5, 2).
std::vector<int> ReachableWasteIndexes(int count, int step) {
    std::vector<int> out;
    int i = count;
    while (i >= 1) {
        out.push_back(i - 1);
        // An incomplete last packet is dropped first, then whole ones: for 7 cards and a step of
        // 3, i runs 7, 6, 3, 0. A step of 1 yields every index from the top down, and an empty
        // waste yields none. The step must not be 0.
        const int r = i % step;
        i = r > 0 ? i - r : i - step;
    }
    return out;
}

}  // namespace

// --- start of a game -------------------------------------------------------------------------------

void GamePlay::Awake() {
    Singleton<GamePlay>::Awake();
    // A mode chosen in the new scene's first frame is delivered before Start: clearing the mode there
    // would drop that choice and leave the deal waiting behind a panel already gone.
    if (GameManager* gm = GameManager::Instance(engine())) gm->ModeGame = Enums::ModeGame::None;
}

void GamePlay::Start() {
    engine::Engine& e = engine();
    if (AdManager* ads = AdManager::Instance(engine())) ads->ShowInterstitial();
    Contains::Score(e) = 0;
    Contains::SetMoves(e, 0);
    GameManager* gm = GameManager::Instance(e);
    // Besides closing the table to the player, this moves the state off None, so a GameManager
    // that starts later leaves it alone.
    if (gm) gm->stateGame = Enums::StateGame::Waiting;
    PoolSystem* pool = PoolSystem::Instance(e);
    if (pool && gm && pool->GetNumberOfCards() <= Contains::NumberCards - 1) {
        pool->ClearCards();
        gm->InitCards();
    }
    CardLocked.clear();
    // The whole deck stays listed here for the rest of the game, wherever the cards lie; layout
    // switches and theme changes walk this list.
    cardGet = pool ? pool->GetAllCards() : CardList{};
    std::erase_if(cardGet, [](const engine::Ref<CardBehaviour>& c) { return !c; });
    // Leaving here keeps the state at Waiting, and no deal is started.
    if (cardGet.empty()) {
        e.log().Error("Can not play this game.");
        return;
    }
    const MutilResolution* watcher = MutilResolution::Instance(e);
    // The layout comes before the deal because the deal's targets depend on the anchors it
    // selects. It also pauses all tasks until ResortCards runs.
    if (watcher ? watcher->IsPortraitView() : e.IsPortrait())
        UpdatePortrait();
    else
        UpdateLandscape();
    GameThemes = Contains::CurrentStyle(e);
    ChangeStyleCards(GameThemes);
    for (auto& ref : cardGet) {
        CardBehaviour* card = ref.Get();
        if (!card) continue;
        // Cards are reused from game to game, so side, board mark, visibility and outline are set
        // afresh.
        card->UnlockCard(false);
        card->UpdateStateCard(Enums::CardBoard::CardUse);
        card->gameObject().SetActive(true);
        card->DisableOutline();
    }
    cardGet = NumberedDeals::ShuffleDeck(e, cardGet);  // Helper::SortRandom seeded by the deal number
    // The complete shuffled deck goes into the stock; DistributeTheCards later draws the columns
    // from there.
    if (auto* hiden = HidenCardsManager::Instance(e)) hiden->UpdateCards(cardGet);
    handle.push_back(StartCoroutine(PrepareInitGame()));
    e.log().Info("load interstitial here");
}

void GamePlay::StopStartUp() {
    // A stopped step counts as ended for the task awaiting it: the chain must see that it is stopping
    // rather than go on to the next step (and grow `handle` while it is walked).
    startUpStopped_ = true;
    const std::vector<engine::TaskHandle> tasks = handle;
    for (const auto& h : tasks) StopCoroutine(h);
}

void GamePlay::OnDestroy() {
    StopStartUp();
    StopCoroutine(winingHandle);
    StopCoroutine(lostHandle);
    if (layoutPaused_) {
        // A scene change between a layout switch and its re-lay must not leave every task paused.
        engine().tasks().ResumeAll();
        layoutPaused_ = false;
    }
    Singleton<GamePlay>::OnDestroy();
}

// Runs the start-up steps strictly one after another. Each step's handle is also stored, so that
// StopStartUp can stop the step itself and not just this chain.
engine::Task GamePlay::PrepareInitGame() {
    engine::TaskHandle intro = StartCoroutine(Introdution());
    handle.push_back(intro);
    co_await intro;
    if (startUpStopped_) co_return;
    engine::TaskHandle deal = StartCoroutine(DistributeTheCards());
    handle.push_back(deal);
    co_await deal;
    if (startUpStopped_) co_return;
    engine::TaskHandle start = StartCoroutine(StartTheGame());
    handle.push_back(start);
    co_await start;
}

engine::Task GamePlay::Introdution() {
    engine::Engine& e = engine();
    if (auto* sound = SoundSystems::Instance(e)) sound->PlayerMusic(Enums::MusicIndex::StartMusic, false);
    // Looks once per frame, without a time limit, until a mode has been chosen. The deal can't
    // start earlier, because the mode also decides which deal is prepared.
    for (;;) {
        GameManager* gm = GameManager::Instance(e);
        if (gm && gm->ModeGame != Enums::ModeGame::None) break;
        co_await engine::WaitNextFrame();
    }
    co_await engine::WaitSeconds(kModeToDealSeconds);
    // "Winnable deals only": the deal the solver found for the chosen mode goes into the stock first.
    if (auto* winnable = WinnableDeals::Instance(e)) co_await winnable->PrepareDeal();
}

engine::Task GamePlay::DistributeTheCards() {
    engine::Engine& e = engine();
    // Round r gives one card to each column from r to 6, so 7 + 6 + 5 + 4 + 3 + 2 + 1 = 28 cards
    // leave the stock and 24 of 52 remain.
    for (int r = 0; r < 7; ++r) {
        for (int k = r; k < 7; ++k) {
            // Looked up again for each card, because other code runs during the wait below and a
            // manager may be gone afterwards.
            auto* hiden = HidenCardsManager::Instance(e);
            auto* playing = PlayingCardsManager::Instance(e);
            CardBehaviour* card = hiden ? hiden->GetLastCardHolder() : nullptr;
            engine::GameObject* container =
                playing ? playing->GetParrentOfCards(static_cast<Column>(k)) : nullptr;
            if (card && container) {
                InstatiateTheCard(static_cast<Column>(k), card, container, r, k);
                if (auto* sound = SoundSystems::Instance(e)) sound->PlaySound(Enums::SoundIndex::Draw);
            } else if (card && hiden) {
                // No column to take it: the card stays in the stock rather than in no pile at all.
                hiden->cardsUsingLock.emplace_back(card);
            }
            co_await engine::WaitSeconds(waitingTime);
        }
    }
    co_await engine::WaitNextFrame();
    if (auto* hiden = HidenCardsManager::Instance(e)) hiden->RefreshCards();
}

engine::Task GamePlay::StartTheGame() {
    engine::Engine& e = engine();
    const int track = e.random().Range(1, 4);
    if (auto* sound = SoundSystems::Instance(e))
        sound->PlayerMusic(static_cast<Enums::MusicIndex>(track), true);
    if (auto* hiden = HidenCardsManager::Instance(e)) hiden->Reset();
    // Set only after the stock has been reset, since IsGameReady lets the player act from this
    // moment.
    if (GameManager* gm = GameManager::Instance(e)) gm->stateGame = Enums::StateGame::Playing;
    co_await engine::WaitNextFrame();
}

// Moves a card that already exists; nothing is created. The column's list is updated at once,
// while the game object flies under the helper's layer and gets its column as parent on landing.
void GamePlay::InstatiateTheCard(Enums::CardPlayingEnums holder, CardBehaviour* cardFound,
                                 engine::GameObject* transformGet, int increase, int indexCardUnlock) {
    engine::Engine& e = engine();
    auto* playing = PlayingCardsManager::Instance(e);
    if (!cardFound || !transformGet || !playing) return;
    if (auto* helper = HelperCardsManager::Instance(e))
        if (engine::GameObject* layer = helper->GetTheTransformOfHolder())
            cardFound->gameObject().SetParent(layer, true);
    // Asked for before the card joins the column's list; afterwards the card itself would be the
    // last one there.
    cardFound->targetPositionCards = playing->GetLastPositionInHolder(holder);
    // The callback runs later, so it holds Refs and can notice that the card or the column object
    // was destroyed during the flight.
    engine::Ref<CardBehaviour> self(cardFound);
    engine::Ref<engine::GameObject> container(transformGet);
    cardFound->MovingToPosition(cardFound->targetPositionCards, false, [self, container] {
        if (self && container) {
            self->gameObject().SetParent(container.Get(), true);
            self->gameObject().SetAsLastSibling();
        }
    });
    // Not left to the landing, so that the next card dealt to this column already finds this one
    // in the list.
    playing->UpdateNewCardToHolder(cardFound, holder);
    cardFound->gameObject().SetAsLastSibling();
    // In round r, column r receives its last card: column index 2 gets its third card when both
    // numbers are 2, and that card is turned up.
    if (increase == indexCardUnlock) cardFound->UnlockCard(true);
}

void GamePlay::UpdatedLockedCard(CardBehaviour* card) {
    // IsUnlockedAllCards reads this list, so a live card left in it holds back the win. A card is
    // entered once at most.
    if (card && !Contains_(CardLocked, card)) CardLocked.emplace_back(card);
}

void GamePlay::UpdateUnlockedCard(CardBehaviour* card) {
    std::erase_if(CardLocked, [card](const engine::Ref<CardBehaviour>& c) { return c.Get() == card; });
}

void GamePlay::StopAllCoroutine() {
    engine::Engine& e = engine();
    // Land every flight first, while the piles it lands on still exist; then nothing of this game runs on.
    StopCardFlights(true);
    StopStartUp();
    StopCoroutine(winingHandle);
    StopCoroutine(lostHandle);
    if (auto* undo = UndoSystem::Instance(e)) undo->StopUndo();
    DisableHintGame();
    if (auto* hint = HintCardsManager::Instance(e)) hint->DisableHint();
}

void GamePlay::StopCardFlights(bool complete) {
    // With false nothing happens at all, and the flights simply run on.
    if (!complete) return;
    if (auto* helper = HelperCardsManager::Instance(engine())) helper->CompleteAllMoves();
}

void GamePlay::EnableBlur() {
    if (!blur) return;
    blurOn_ = true;
    blur->SetBlurBehind(true);
}

void GamePlay::DisableBlur() {
    if (!blur) return;
    blurOn_ = false;
    blur->SetBlurBehind(false);
}

// --- win and lose ----------------------------------------------------------------------------------

void GamePlay::DoCheckWiningCondition() {
    GameManager* gm = GameManager::Instance(engine());
    // DoWining sets this state itself, so later checks don't restart a collection already under
    // way.
    if (gm && gm->IsGameEnd()) return;
    if (!IsUnlockedAllCards()) return;
    StopCoroutine(winingHandle);
    winingHandle = StartCoroutine(DoWining());
}

bool GamePlay::IsUnlockedAllCards() const {
    const HidenCardsManager* hiden = HidenCardsManager::Instance(engine());
    // A reference to a destroyed card is not counted as locked; it could never be turned up and
    // would block the win for good.
    const bool anyLocked =
        std::any_of(CardLocked.begin(), CardLocked.end(),
                    [](const engine::Ref<CardBehaviour>& c) { return static_cast<bool>(c); });
    // Face-up columns alone are not enough: the stock manager must exist and report no cards left.
    return !anyLocked && hiden && !hiden->IsExistAnyCards();
}

void GamePlay::CheckIsConditionLose() {
    GameManager* gm = GameManager::Instance(engine());
    // Only a running game can be lost, so calls during the deal or after the end do nothing.
    if (!gm || gm->IsGameEnd() || !gm->IsGameReady()) return;
    StopCoroutine(lostHandle);
    lostHandle = StartCoroutine(DoLose());
}

bool GamePlay::IsCanotMove() {
    bool stockLeft = false;
    const UsefulMove move = FindUsefulMove(&stockLeft);
    // A stock that still has cards counts as a way to go on, even if no move was found.
    return !move && !stockLeft;
}

// Tries the searches in a fixed order and returns the first hit: column hints, waste hints, a king
// run for an empty column, a waste king for it, then a foundation card brought down. stockLeft is
// filled in only when both hint searches fail, so a caller must look at the returned move first,
// as IsCanotMove does. hintCards is overwritten along the way.
UsefulMove GamePlay::FindUsefulMove(bool* stockLeft) {
    engine::Engine& e = engine();
    if (stockLeft) *stockLeft = false;
    auto* playing = PlayingCardsManager::Instance(e);
    auto* hiden = HidenCardsManager::Instance(e);
    auto* result = ResultCardsManager::Instance(e);
    // The first entry is the card to move and the second its target. A lone entry has no target
    // and is marked inPlace; without a first card the result stays empty.
    auto asMove = [](const CardList& cards) {
        UsefulMove m;
        if (cards.empty() || !cards[0]) return m;
        m.card = cards[0];
        if (cards.size() > 1) m.target = cards[1];
        m.inPlace = cards.size() == 1;
        return m;
    };
    hintCards = playing ? playing->GetHintCards() : CardList{};
    // A face-down card can never be played, whatever a search offers.
    if (!hintCards.empty() && hintCards[0] && hintCards[0]->IsUnlocked()) return asMove(hintCards);
    hintCards = hiden ? hiden->GetHintCards() : CardList{};
    if (!hintCards.empty() && hintCards[0] && hintCards[0]->IsUnlocked()) return asMove(hintCards);
    hintCards.clear();
    // A draw is always possible while the stock has cards; the moves below are looked for anyway, so
    // that a player can make them without drawing first.
    if (stockLeft) *stockLeft = hiden && hiden->IsHaveLockedCards();
    if (!playing) return {};

    // Ends as the leftmost empty column, or -1, which skips both king searches.
    int emptyColumn = -1;
    for (int k = 0; k < 7 && emptyColumn < 0; ++k)
        if (playing->Column(static_cast<Column>(k))->empty()) emptyColumn = k;

    // A king run that can open the empty column (the scan of IsHaveEmptySpace, keeping the king).
    if (emptyColumn >= 0) {
        for (int k = 0; k < 7; ++k) {
            const CardList& cards = *playing->Column(static_cast<Column>(k));
            CardBehaviour* king = nullptr;
            int previous = 0;
            bool broken = false;
            for (size_t i = 0; i < cards.size(); ++i) {
                CardBehaviour* c = cards[i].Get();
                if (!c || !c->IsUnlocked()) continue;
                if (!king) {
                    // A king at index 0 already starts its column, and moving it to an empty one
                    // would gain nothing. i counts face-down cards too, so a king lying on one
                    // qualifies.
                    if (Rank(*c) == 13 && i >= 1) {
                        king = c;
                        previous = 13;
                    }
                    continue;
                }
                // Each card after the king must be one rank lower; colours are not compared.
                // Face-down, K, Q, J takes previous through 13, 12, 11 and offers the king, while
                // K followed by J breaks the run.
                if (Rank(*c) != previous - 1) {
                    broken = true;
                    break;
                }
                previous = Rank(*c);
            }
            if (king && !broken) {
                UsefulMove m;
                m.card = king;
                m.emptyColumn = static_cast<Column>(emptyColumn);
                return m;
            }
        }
        // A king in the waste (now or after recycling) for the empty column.
        if (hiden) {
            // Anything but easy mode counts as packets of three, also when there is no game
            // manager.
            const int step =
                GameManager::Instance(e) && GameManager::Instance(e)->ModeGame == Enums::ModeGame::Easy ? 1
                                                                                                        : 3;
            const int count = static_cast<int>(hiden->cardUsingUnlock.size());
            // The present top comes first, so a king that can be played now is preferred to one
            // that needs the waste dealt again.
            for (int i : ReachableWasteIndexes(count, step)) {
                CardBehaviour* c = hiden->cardUsingUnlock[static_cast<size_t>(i)].Get();
                if (c && Rank(*c) == 13) {
                    UsefulMove m;
                    m.card = c;
                    m.emptyColumn = static_cast<Column>(emptyColumn);
                    return m;
                }
            }
        }
    }

    // A foundation card that can come down onto a column so that a column card covering a face-down
    // card can move onto it.
    if (result) {
        // Example: the foundation shows the six of hearts, column k ends on a black seven, and in
        // column j a black five lies directly on a face-down card. The six comes down onto the
        // seven, the five can follow it, and the face-down card is freed.
        for (int f = 0; f < 4; ++f) {
            CardBehaviour* top = result->GetLastCard(static_cast<Foundation>(f));
            // Nothing ranks below an ace, so bringing one down would help no card.
            if (!top || Rank(*top) <= 1) continue;
            for (int k = 0; k < 7; ++k) {
                CardBehaviour* target = playing->GetLastCard(static_cast<Column>(k));
                if (!target || Rank(*target) != Rank(*top) + 1 || IsRed(*target) == IsRed(*top)) continue;
                for (int j = 0; j < 7; ++j) {
                    // The card to follow must come from another column, as the foundation card
                    // would land on top of column k itself.
                    if (j == k) continue;
                    const CardList& cards = *playing->Column(static_cast<Column>(j));
                    // Starts at 1 because the card beneath is read as well.
                    for (size_t i = 1; i < cards.size(); ++i) {
                        CardBehaviour* c = cards[i].Get();
                        CardBehaviour* below = cards[i - 1].Get();
                        // Only the lowest face-up card qualifies, the one whose move uncovers a
                        // face-down card.
                        if (!c || !below || !c->IsUnlocked() || below->IsUnlocked()) continue;
                        if (Rank(*c) == Rank(*top) - 1 && IsRed(*c) != IsRed(*top)) {
                            UsefulMove m;
                            m.card = top;
                            m.target = target;
                            m.follow = c;
                            return m;
                        }
                    }
                }
            }
        }
    }
    return {};
}

engine::Task GamePlay::DoWining() {
    engine::Engine& e = engine();
    // Set before the collecting starts, so the player can't move cards meanwhile and another win
    // check returns at once.
    if (GameManager* gm = GameManager::Instance(e)) gm->stateGame = Enums::StateGame::GameOver;
    for (;;) {
        auto* playing = PlayingCardsManager::Instance(e);
        if (!playing || !playing->IsHaveCards()) break;
        // A round that collects nothing waits one frame and tries again; without that wait the
        // loop would never hand control back. It ends when the columns are empty or their manager
        // is gone.
        if (playing->CollectCardsToResultHolder())
            co_await engine::WaitSeconds(kWinCollectSeconds);
        else
            co_await engine::WaitNextFrame();
    }
    co_await engine::WaitSeconds(kWinPanelSeconds);
    if (auto* hud = HudSystem::Instance(e)) hud->EnableWin();
    co_await engine::WaitNextFrame();
}

engine::Task GamePlay::DoLose() {
    engine::Engine& e = engine();
    // The search runs inside the task, so when a move or a stock card remains the state stays as
    // it was and play goes on.
    if (!IsCanotMove()) co_return;
    if (auto* hud = HudSystem::Instance(e)) hud->EnableLose();
    if (GameManager* gm = GameManager::Instance(e)) gm->stateGame = Enums::StateGame::GameOver;
    co_await engine::WaitNextFrame();
}

// --- hints -----------------------------------------------------------------------------------------

void GamePlay::ShowHintGame() {
    // The flag stays set while a hint is shown, so further requests are ignored until
    // DisableHintGame clears it.
    if (IsShowHint) return;
    IsShowHint = true;
    engine::Engine& e = engine();
    auto* playing = PlayingCardsManager::Instance(e);
    auto* hiden = HidenCardsManager::Instance(e);
    // A hint is new when at least one of its cards was not in the last remembered one; order plays
    // no part.
    auto isNew = [this] {
        return std::any_of(hintCards.begin(), hintCards.end(), [this](const engine::Ref<CardBehaviour>& c) {
            return !Contains_(TheLastedHintCards, c.Get());
        });
    };
    // Must be called only after playable() has held, since it reads the first entry unchecked. A
    // hint of one card uses that card's position as both start and end.
    auto show = [this, &e](bool fresh) {
        CardBehaviour* first = hintCards[0].Get();
        CardBehaviour* second = hintCards.size() > 1 ? hintCards[1].Get() : first;
        if (auto* hint = HintCardsManager::Instance(e); hint && first && second) {
            const CardDataPtr& data = first->GetDataCard();
            hint->ShowHint(first->transform().position(), second->transform().position(),
                           data ? data->GetCardSprite() : engine::SpritePtr{});
        }
        if (fresh) TheLastedHintCards = hintCards;
    };
    auto playable = [this] { return !hintCards.empty() && hintCards[0] && hintCards[0]->IsUnlocked(); };

    hintCards = playing ? playing->GetHintCards() : CardList{};
    if (playable()) {
        show(isNew());
        return;
    }
    hintCards = hiden ? hiden->GetHintCards() : CardList{};
    if (playable()) {
        const bool fresh = isNew();
        // A hint can point at a waste card only while it lies on top. If none of the hint's cards
        // does, the stock is animated instead, because drawing is what brings the card up.
        const bool onTop = std::any_of(
            hintCards.begin(), hintCards.end(),
            [hiden](const engine::Ref<CardBehaviour>& c) { return hiden->IsLastedCard(c.Get()); });
        if (onTop) {
            show(fresh);
        } else {
            hiden->EnableHintAnimation();
            if (fresh) TheLastedHintCards = hintCards;
        }
        return;
    }
    hintCards.clear();
    // With no card to show, a stock that still has cards is itself the hint. Otherwise the flag is
    // released, so that the next request searches again.
    if (hiden && hiden->IsHaveLockedCards())
        hiden->EnableHintAnimation();
    else
        IsShowHint = false;
}

void GamePlay::DisableHintGame() {
    engine::Engine& e = engine();
    // Outlines go before the list is emptied, since the list is what names the outlined cards.
    // TheLastedHintCards is kept for the next comparison.
    for (auto& c : hintCards)
        if (c) c->DisableOutline();
    hintCards.clear();
    if (auto* hiden = HidenCardsManager::Instance(e)) hiden->DisableHintAnimation();
    IsShowHint = false;
}

// --- layouts and theme -----------------------------------------------------------------------------

void GamePlay::UpdatePortrait() { SwitchLayout(true); }
void GamePlay::UpdateLandscape() { SwitchLayout(false); }

// Works in two stages: the new anchors are chosen now, while the cards are laid out on them later
// by ResortCards, which also lifts the pause.
void GamePlay::SwitchLayout(bool portrait) {
    engine::Engine& e = engine();
    // One pause for however many switches come before the re-lay, so one resume ends it.
    if (!layoutPaused_) {
        e.tasks().PauseAll();
        layoutPaused_ = true;
    }
    // Flights are ended before the anchors change, because their targets belong to the old layout.
    for (auto& c : cardGet)
        if (c) c->CompleteMoving();
    const bool right = Contains::IsRightHanded(e);
    auto activate = [](engine::Ref<engine::GameObject>& o, bool on) {
        if (o) o->SetActive(on);
    };
    // The four conditions exclude each other, so exactly one layout is meant to be on at a time.
    activate(PortraitLeftTransform, portrait && !right);
    activate(PortraitRightTransform, portrait && right);
    activate(LandscapeLeftTransform, !portrait && !right);
    activate(LandscapeRightTransform, !portrait && right);
    auto* playing = PlayingCardsManager::Instance(e);
    auto* result = ResultCardsManager::Instance(e);
    auto* hiden = HidenCardsManager::Instance(e);
    if (portrait && right) {
        if (playing) playing->UpdatePortraitRight();
        if (result) result->UpdatePortraitOnRight();
        if (hiden) hiden->UpdatePortraitOnRight();
    } else if (portrait) {
        if (playing) playing->UpdatePortraitLeft();
        if (result) result->UpdatePortraitOnLeft();
        if (hiden) hiden->UpdatePortraitOnLeft();
    } else if (right) {
        if (playing) playing->UpdateLandscapeRight();
        if (result) result->UpdateLandscapeOnRight();
        if (hiden) hiden->UpdateLandscapeOnRight();
    } else {
        if (playing) playing->UpdateLandscapeLeft();
        if (result) result->UpdateLandscapeOnLeft();
        if (hiden) hiden->UpdateLandscapeOnLeft();
    }
    // A re-lay still waiting is replaced, so several switches in a row end in a single one.
    CancelInvoke("ResortCards");
    // The delay is the length of the last frame. This call must not depend on the paused tasks, as
    // it is what resumes them.
    Invoke("ResortCards", e.deltaTime(), [this] { ResortCards(); });
}

void GamePlay::ResortCards() {
    engine::Engine& e = engine();
    if (auto* playing = PlayingCardsManager::Instance(e)) playing->SortCards();
    if (auto* result = ResultCardsManager::Instance(e)) result->SortCards();
    if (auto* hiden = HidenCardsManager::Instance(e)) hiden->RefreshCards();
    // A hint's positions were read from the old layout, so it is dropped rather than left pointing
    // at the wrong place.
    DisableHintGame();
    if (layoutPaused_) {
        // Only now do the tasks go on, with the cards already lying under the new anchors.
        e.tasks().ResumeAll();
        layoutPaused_ = false;
    }
    e.log().Info("destroy and request banner here");
}

void GamePlay::ChangeStyleCards(Enums::Themes cardStyle) {
    engine::Engine& e = engine();
    DataSystem* data = DataSystem::Instance(e);
    const std::vector<CardDataPtr>* faces = data ? data->GetCardsData(static_cast<int>(cardStyle)) : nullptr;
    // A theme without deck data would leave face-down cards without a back: keep the current theme.
    if (!faces) return;
    Contains::SetCurrentStyle(e, cardStyle);
    GameThemes = cardStyle;
    if (auto* hud = HudSystem::Instance(e)) hud->UpdateSprite(cardStyle);
    // Matched entries are removed below, so the search needs its own list and the theme's deck
    // stays whole. Each face is thus given to one card at most.
    std::vector<CardDataPtr> copy = *faces;
    for (auto& ref : cardGet) {
        CardBehaviour* card = ref.Get();
        if (!card || !card->GetDataCard()) continue;
        const CardDataPtr& mine = card->GetDataCard();
        // Cards are matched by suit and rank, so the order of the new deck doesn't matter.
        auto it = std::find_if(copy.begin(), copy.end(), [&mine](const CardDataPtr& d) {
            return d && d->GetCardType() == mine->GetCardType() && d->GetCardValue() == mine->GetCardValue();
        });
        // A card the new deck doesn't contain keeps its present picture.
        if (it == copy.end()) continue;
        // The entry must be used before it is erased. The reference mine points into the card and
        // may change with this call, so it is not read afterwards.
        card->UpdateStyle(*it);
        copy.erase(it);
    }
}

}  // namespace Games::solitaire
