/*
 * Looks ahead for a solvable deal so that a new game can start with one. One frame after Start, a
 * worker thread tries deal numbers upward from the drawn one, for draw one and then for draw
 * three, and leaves its results in a shared record. PrepareDeal waits for the chosen mode's result
 * and redeals if it names another number; without a record the deal stays as drawn.
 */
#include "solitaire/flow/winnable_deals.h"

#include <chrono>

#include "engine/engine.h"
#include "solitaire/flow/game_manager.h"
#include "solitaire/flow/numbered_deals.h"
#include "solitaire/solver/numbered_deal.h"

namespace Games::solitaire {

bool WinnableDeals::IsOn(engine::Engine& e) { return e.settings().GetInt(kSettingKey, 0) == 1; }

void WinnableDeals::SetOn(engine::Engine& e, bool on) { e.settings().SetInt(kSettingKey, on ? 1 : 0); }

void WinnableDeals::Start() { StartCoroutine(Begin()); }

engine::Task WinnableDeals::Begin() {
    // One frame on, the game controller has drawn this game's number.
    co_await engine::WaitNextFrame();
    engine::Engine& e = engine();
    if (!IsOn(e) || NumberedDeals::CurrentWasRequested(e) || NumberedDeals::CurrentDeal(e) == 0) co_return;
    const uint64_t first = NumberedDeals::CurrentDeal(e);
    auto search = std::make_shared<Search>();
    search_ = search;
    worker_ = std::async(std::launch::async, [search, first] {
        for (int mode = 0; mode < 2; ++mode) {
            const int draw = mode == 0 ? 1 : 3;
            for (int i = 0; i < kMaxTries && !search->stop; ++i) {
                // Wraps within 1 ... kMaxDealNumber: i = 0 gives first itself, and with first =
                // kMaxDealNumber, i = 1 gives 1.
                const uint64_t n = (first + static_cast<uint64_t>(i) - 1) % NumberedDeals::kMaxDealNumber + 1;
                const SolverResult r = search->solver.Solve(
                    NumberedDeal(n), draw, SolverBudget{.maxMilliseconds = kMillisecondsPerTry});
                if (r.verdict == SolverResult::Verdict::Winnable) {
                    search->found[mode] = n;
                    break;
                }
            }
        }
    });
}

bool WinnableDeals::IsLooking() const {
    return worker_.valid() && worker_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

uint64_t WinnableDeals::Found(int drawCount) const {
    return search_ ? search_->found[drawCount == 3 ? 1 : 0].load() : 0;
}

engine::Task WinnableDeals::PrepareDeal() {
    if (!search_) co_return;
    engine::Engine& e = engine();
    const GameManager* gm = GameManager::Instance(e);
    const int mode = gm && gm->ModeGame == Enums::ModeGame::Hard ? 1 : 0;
    // The worker may still be busy with the other mode when this number is ready. If the search
    // ends with 0, the drawn deal is kept.
    co_await engine::WaitUntil([this, mode] { return search_->found[mode] != 0 || !IsLooking(); });
    const uint64_t n = search_->found[mode];
    if (n != 0 && n != NumberedDeals::CurrentDeal(e)) NumberedDeals::Redeal(e, n);
}

void WinnableDeals::Cancel() {
    // The flag is read between tries, so the wait can last as long as the solve in progress.
    if (search_) search_->stop = true;
    if (worker_.valid()) worker_.wait();
}

void WinnableDeals::OnDestroy() {
    Cancel();
    Singleton<WinnableDeals>::OnDestroy();
}

}  // namespace Games::solitaire
