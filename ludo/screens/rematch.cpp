/*
 * Carries a finished match across a scene load and starts it again with the same set-up. Capture
 * copies the mode, colours, names and seats into an object that outlives the scene; the caller
 * then has to load the scene. Replay waits for that load, and Apply writes the copies into the new
 * scene's objects and starts the game. The carrier then destroys itself, which lets a later
 * Capture succeed.
 */
#include "ludo/screens/rematch.h"

#include "ads/ad_manager.h"
#include "engine/engine.h"
#include "ludo/board/board.h"
#include "ludo/match/board_manager.h"
#include "ludo/match/game_manager.h"
#include "ludo/screens/pop_up_local_mode.h"
#include "ludo/screens/pop_up_vs_computer_mode.h"
#include "ludo/screens/view_controller.h"

namespace Games::Ludo {

namespace {
std::array<Region*, 4> Slots(const engine::Engine& e) {
    Board* b = Board::instance(e);
    if (!b) return {};
    return {b->region1.Get(), b->region2.Get(), b->region3.Get(), b->region4.Get()};
}
}  // namespace

// Checks everything before creating the object, so a false result leaves nothing behind.
bool Rematch::Capture(engine::Engine& e) {
    const auto slots = Slots(e);
    GameManager* gm = GameManager::instance(e);
    if (!gm || !Board::instance(e)) return false;
    for (Region* r : slots)
        if (!r) return false;
    // One match to play again, however often the button is pressed before the reload.
    if (e.FindObject("Rematch")) return false;
    engine::GameObject& o = e.CreateObject("Rematch");
    o.DontDestroyOnLoad();
    auto& m = o.AddComponent<Rematch>();
    m.gameMode = Board::instance(e)->gameMode;
    m.gameType = gm->currentGameType;
    m.players = 0;
    for (size_t k = 0; k < 4; ++k) {
        m.colours[k] = slots[k]->regionType;
        // A region counts as playing if it has tokens; with tokens in regions 1 and 3 only,
        // players becomes 2.
        m.playing[k] = !slots[k]->tokenList.empty();
        m.players += m.playing[k] ? 1 : 0;
        if (slots[k]->yard && slots[k]->yard->yardName) m.names[k] = slots[k]->yard->yardName->text();
    }
    // Noted here rather than in Replay, so that a load which happens before the coroutine starts
    // is still counted. If it is 3 now, the wait ends at 4.
    m.loadsAtCapture_ = e.scenes().LoadCount();
    return true;
}

void Rematch::Start() { StartCoroutine(Replay()); }

engine::Task Rematch::Replay() {
    const int loads = loadsAtCapture_;
    co_await engine::WaitUntil([this, loads] { return engine().scenes().LoadCount() > loads; });
    // The new scene's first frame hides every view and popup; come in after it.
    co_await engine::WaitNextFrame();
    co_await engine::WaitNextFrame();
    Apply();
    gameObject().Destroy();
}

// Looks up every object afresh, since those seen by Capture belonged to the old scene.
void Rematch::Apply() {
    const auto slots = Slots(engine());
    GameManager* gm = GameManager::instance(engine());
    ViewController* vc = ViewController::instance(engine());
    if (!gm || !vc || !Board::instance(engine())) return;
    for (Region* r : slots)
        if (!r) return;
    Board::instance(engine())->gameMode = gameMode;
    gm->currentGameType = gameType;
    gm->LoadGame();
    if (gameType == GameType::LocalMode) {
        PopUpLocalMode* p = PopUpLocalMode::instance(engine());
        if (!p) return;
        // The set-up popup's fields are filled directly, without opening it, and must be complete
        // before StartGame below.
        p->noOfActivePlayers = players;
        p->r1Color = colours[0];
        p->r2Color = colours[1];
        p->r3Color = colours[2];
        p->r4Color = colours[3];
    } else {
        PopUpVsComputerMode* p = PopUpVsComputerMode::instance(engine());
        if (!p) return;
        p->noOfActivePlayers = players;
        // The person plays region 1, so its colour is the one to select.
        p->selectedColor = static_cast<int>(colours[0]);
    }
    for (size_t k = 0; k < 4; ++k)
        if (playing[k]) slots[k]->Setname(names[k]);
    if (auto* ads = AdManager::instance(engine())) ads->ShowBanner();
    gm->StartGame();
    vc->ChangeView(vc->viewInPlay.Get());
}

}  // namespace Games::Ludo
