#include "ludo/screens/pop_up_game_over.h"

#include "ads/ad_manager.h"
#include "engine/engine.h"
#include "ludo/match/board_manager.h"
#include "ludo/match/game_manager.h"

namespace Games::Ludo {

namespace {
std::string YardLabel(const Region& r) {
    return r.yard && r.yard->yardName ? r.yard->yardName->text() : std::string();
}
}  // namespace

void PopUpGameOver::Awake() {
    SingleInstance::Awake();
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

void PopUpGameOver::ShowView() {
    BoardManager* bm = BoardManager::instance(engine());
    if (!bm) return;
    size_t k = 0;
    for (const auto& ref : bm->winingPlayerNames) {
        Region* r = ref.Get();
        if (!r) continue;
        if (k >= activePlayers.size()) break;
        if (WinnerUI* row = activePlayers[k].Get()) {
            row->SetShown(true);
            const auto colour = static_cast<size_t>(r->regionType);
            if (row->token && colour < tokenSymbol.size()) row->token->SetSprite(tokenSymbol[colour]);
            if (row->winnerName) row->winnerName->SetText(YardLabel(*r));
            if (row->sybolIndicator) row->sybolIndicator->SetSprite(winnerSprite);
        }
        ++k;
    }
    Region* last = bm->CurrentRegion();
    if (k < activePlayers.size() && last) {
        if (WinnerUI* row = activePlayers[k].Get()) {
            row->SetShown(true);
            if (row->winnerName) row->winnerName->SetText(YardLabel(*last));
            if (row->sybolIndicator) row->sybolIndicator->SetSprite(looserSprite);
        }
    }
}

void PopUpGameOver::HomeButtonClicked() {
    if (auto* ads = AdManager::instance(engine())) ads->RemoveBanner();
    engine().scenes().LoadScene(0);
}

}  // namespace Games::Ludo
