/*
 * Lets the solver search the current table on a worker thread, then plays the moves it found.
 * ShowMe marks the system busy and starts Run, which copies the table, polls for the result and
 * makes one move at a time. Stop and OnDestroy both go through CancelSearch, which waits for the
 * worker to return. A negative messageUntil_ marks a message without an expiry, which Update
 * leaves alone.
 */
#include "solitaire/flow/show_me_system.h"

#include <chrono>

#include "engine/engine.h"
#include "solitaire/cards/hiden_cards_manager.h"
#include "solitaire/flow/game_manager.h"
#include "solitaire/flow/solver_bridge.h"

namespace Games::solitaire {

void ShowMeSystem::ShowMe() {
    if (busy_) return;
    const GameManager* gm = GameManager::Instance(engine());
    if (!gm || !gm->IsGameReady()) return;
    SetBusy(true);
    task_ = StartCoroutine(Run());
}

void ShowMeSystem::Stop() {
    StopCoroutine(task_);
    CancelSearch();
    // Only a standing message is hidden here; a timed one runs out in Update.
    if (busy_ && message && messageUntil_ < 0) message->gameObject().SetActive(false);
    SetBusy(false);
}

void ShowMeSystem::SetBusy(bool busy) {
    busy_ = busy;
    if (!busy) playing_ = false;
    if (catcher) {
        catcher->SetActive(busy);
        if (busy) catcher->SetAsLastSibling();
    }
}

void ShowMeSystem::CancelSearch() {
    if (!result_.valid()) return;
    // The flag has to be set before the wait, or the wait would last until the solver ended by
    // itself.
    if (search_) search_->stop = true;
    result_.wait();
    result_ = {};
}

void ShowMeSystem::Say(const std::string& text, bool stay) {
    if (!message) return;
    message->SetText(text);
    message->gameObject().SetActive(true);
    messageUntil_ = stay ? -1 : engine().time() + kMessageSeconds;
}

void ShowMeSystem::Update() {
    engine::Engine& e = engine();
    if (messageUntil_ >= 0 && e.time() >= messageUntil_) {
        messageUntil_ = -1;
        if (message) message->gameObject().SetActive(false);
    }
}

void ShowMeSystem::OnDestroy() {
    CancelSearch();
    Singleton<ShowMeSystem>::OnDestroy();
}

engine::Task ShowMeSystem::Run() {
    engine::Engine& e = engine();
    const KlondikePosition table = ReadTableForSolver(e);
    const GameManager* gm = GameManager::Instance(e);
    const int draw = gm && gm->ModeGame == Enums::ModeGame::Hard ? 3 : 1;
    search_ = std::make_shared<Search>();
    Say(kLooking, true);
    // The worker shares ownership of the search and gets copies of the table and the draw count,
    // so it reads nothing from the scene.
    std::shared_ptr<Search> search = search_;
    result_ = std::async(std::launch::async, [search, table, draw] {
        return search->solver.Solve(
            table, draw, SolverBudget{.maxMilliseconds = kSolveMilliseconds, .stop = &search->stop});
    });
    // A zero timeout only asks for the state; a deferred launch would never report ready, hence
    // the async policy above.
    co_await engine::WaitUntil(
        [this] { return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    const SolverResult r = result_.get();
    result_ = {};
    if (r.verdict != SolverResult::Verdict::Winnable) {
        Say(kNoLine);
        SetBusy(false);
        co_return;
    }
    if (message && messageUntil_ < 0) message->gameObject().SetActive(false);
    playing_ = true;
    auto* hiden = HidenCardsManager::Instance(e);
    for (const SolverMove& m : r.moves) {
        co_await engine::WaitSeconds(kSecondsPerMove);
        gm = GameManager::Instance(e);
        if (!gm || !gm->IsGameReady()) break;  // won (the game finishes by itself), or an undo runs
        // PlaySolverMove refuses a stock tap during this animation, which would end the playback,
        // so it is waited out first.
        if (m.kind == SolverMove::Kind::StockTap && hiden && hiden->IsWaitingAnimation)
            co_await engine::WaitUntil([hiden] { return !hiden->IsWaitingAnimation; });
        // Each later move assumes that this one was made, so the first refusal ends the playback.
        if (!PlaySolverMove(e, m)) {
            Say(kNoLine);
            break;
        }
    }
    SetBusy(false);
}

}  // namespace Games::solitaire
