/*
 * Shows the result of a match when the turn controller's MatchOver list is invoked. Show leaves
 * gameplay status, opens the popup and lets ShowView fill the rows from the winners list and the
 * region still current, then set the headline. The two buttons leave by loading scene 0, for a
 * rematch or for home.
 */
#include "ludo/screens/pop_up_game_over.h"

#include "ads/ad_manager.h"
#include "engine/engine.h"
#include "ludo/board/board.h"
#include "ludo/match/board_manager.h"
#include "ludo/match/game_manager.h"
#include "ludo/screens/rematch.h"

namespace Games::Ludo {

namespace {
// Empty when the region has no yard or no name label; Headline then falls back to its general
// text.
std::string YardLabel(const Region& r) {
    return r.yard && r.yard->yardName ? r.yard->yardName->text() : std::string();
}
}  // namespace

void PopUpGameOver::Awake() {
    SingleInstance::Awake();
    BoardManager::MatchOver(engine()).Add(*this, [this] {
        // The list belongs to the engine, so joining works before a turn controller exists; the
        // check keeps a popup that is not the instance from opening too.
        if (IsTheInstance()) Show(true);
    });
    for (auto& row : activePlayers) {
        if (!row) continue;
        row->SetShown(false);
        if (row->sybolIndicator) row->sybolIndicator->SetSprite(looserSprite);
    }
}

void PopUpGameOver::Show(bool animated) {
    if (auto* gm = GameManager::instance(engine())) gm->gameStatus = GameStatus::InMenu;
    UIPopUpMenu::Show(animated);
    ShowView();
    if (auto* c = confettiParticle.Get()) c->SetActive(true);
}

void PopUpGameOver::Hide(bool animated) {
    UIPopUpMenu::Hide(animated);
    if (auto* c = confettiParticle.Get()) c->SetActive(false);
}

// Rows follow finishing order, with the unfinished region last. After a three-player match the two
// winners take rows 0 and 1, the current region takes row 2, and shown is 3.
void PopUpGameOver::ShowView() {
    BoardManager* bm = BoardManager::instance(engine());
    if (!bm) return;
    size_t k = 0;
    for (const auto& ref : bm->winingPlayerNames) {
        Region* r = ref.Get();
        // A region that is gone uses up no row, so the places below it move up without a gap.
        if (!r) continue;
        if (k >= activePlayers.size()) break;
        if (WinnerUI* row = activePlayers[k].Get()) {
            row->SetShown(true);
            const auto colour = static_cast<size_t>(r->regionType);
            if (row->token && colour < tokenSymbol.size()) row->token->SetSprite(tokenSymbol[colour]);
            if (row->winnerName) row->winnerName->SetText(YardLabel(*r));
            if (row->sybolIndicator) {
                // Places without a sprite of their own get the general winner sprite.
                const bool medal = k < placeSprites.size() && placeSprites[k];
                row->sybolIndicator->SetSprite(medal ? placeSprites[k] : winnerSprite);
            }
        }
        ++k;
    }
    size_t shown = k;
    // Null when the ring has emptied, as the current is then the placeholder; no loser row is
    // filled.
    Region* last = bm->CurrentRegion();
    if (k < activePlayers.size() && last) {
        if (WinnerUI* row = activePlayers[k].Get()) {
            row->SetShown(true);
            // The last player keeps their colour too.
            const auto colour = static_cast<size_t>(last->regionType);
            if (row->token && colour < tokenSymbol.size()) row->token->SetSprite(tokenSymbol[colour]);
            if (row->winnerName) row->winnerName->SetText(YardLabel(*last));
            if (row->sybolIndicator) row->sybolIndicator->SetSprite(looserSprite);
        }
        ++shown;
    }
    if (rowStep > 0) {
        // Centres the shown rows on rowsMiddle. With a middle of 0, a step of 100 and 3 rows, top
        // is 100 and the rows land at 100, 0 and -100. The test for 0 keeps the unsigned
        // subtraction from wrapping.
        const float top = rowsMiddle + 0.5f * rowStep * static_cast<float>(shown > 0 ? shown - 1 : 0);
        for (size_t i = 0; i < activePlayers.size(); ++i)
            if (WinnerUI* row = activePlayers[i].Get()) {
                const engine::Vec2 at = row->transform().anchoredPosition();
                row->transform().SetAnchoredPosition({at.x, top - rowStep * static_cast<float>(i)});
            }
    }
    if (auto* h = headline.Get()) h->SetText(CurrentHeadline());
}

std::string PopUpGameOver::CurrentHeadline() const {
    const BoardManager* bm = BoardManager::instance(engine());
    Region* winner = !bm || bm->winingPlayerNames.empty() ? nullptr : bm->winingPlayerNames.front().Get();
    const GameManager* gm = GameManager::instance(engine());
    const Board* board = Board::instance(engine());
    // The person counts as winner only against the computer and only as region1, the seat SetMode
    // gives them.
    const bool person = winner && gm && gm->currentGameType == GameType::VsComputer && board &&
                        board->region1.Get() == winner && !winner->isAI;
    return Headline(winner ? YardLabel(*winner) : std::string(), person);
}

std::vector<std::string> PopUpGameOver::PlayerNames() const {
    std::vector<std::string> names;
    const BoardManager* bm = BoardManager::instance(engine());
    if (!bm) return names;
    for (const auto& ref : bm->winingPlayerNames)
        if (const Region* r = ref.Get()) names.push_back(YardLabel(*r));
    // Winners come first in finishing order, then whoever is still in the ring.
    for (const auto& ref : bm->ActiveRegions())
        if (const Region* r = ref.Get()) names.push_back(YardLabel(*r));
    return names;
}

std::string PopUpGameOver::Headline(const std::string& winnerName, bool personWonAgainstComputer) {
    if (personWonAgainstComputer) return "You won!";
    if (winnerName.empty()) return "Game over";
    return winnerName + " won!";
}

void PopUpGameOver::PlayAgainButtonClicked() {
    // Capture comes before the scene load; if it returns false, the popup stays open and nothing
    // is loaded.
    if (!Rematch::Capture(engine())) return;
    engine().scenes().LoadScene(0);
}

void PopUpGameOver::HomeButtonClicked() {
    // Only the way home removes the banner; a rematch leaves it alone.
    if (auto* ads = AdManager::instance(engine())) ads->RemoveBanner();
    engine().scenes().LoadScene(0);
}

}  // namespace Games::Ludo
