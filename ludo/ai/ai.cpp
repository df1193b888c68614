/*
 * Plays a computer region's roll and choice. RollDice pauses, has currentRegion roll, pauses again
 * and hands the movable tokens to the level handler subscribed to MakeAIMove. OnEnable subscribes
 * that handler and OnDisable removes it. The medium and high handlers share Decide, the low one
 * picks at random, and a choice is carried out by clicking the token.
 */
#include "ludo/ai/ai.h"

#include <memory>
#include <optional>

#include "engine/engine.h"
#include "ludo/board/move_pace.h"
#include "ludo/board/turn_controller.h"

namespace Games::Ludo {

void AI::Awake() { SingleInstance::Awake(); }

void AI::OnEnable() {
    currentAILevel = AILevel::high;
    Subscribe(currentAILevel);
}

// Removes the handler of the level held now, so currentAILevel has to stay as it was when OnEnable
// subscribed.
void AI::OnDisable() { Unsubscribe(currentAILevel); }

void AI::Subscribe(AILevel level) {
    switch (level) {
        case AILevel::low:
            MakeAIMove.Add<&AI::LowLevelAI>(*this);
            break;
        case AILevel::medium:
            MakeAIMove.Add<&AI::MediumLevelAI>(*this);
            break;
        case AILevel::high:
            MakeAIMove.Add<&AI::HighLevelAI>(*this);
            break;
    }
}

void AI::Unsubscribe(AILevel level) {
    switch (level) {
        case AILevel::low:
            MakeAIMove.Remove<&AI::LowLevelAI>(*this);
            break;
        case AILevel::medium:
            MakeAIMove.Remove<&AI::MediumLevelAI>(*this);
            break;
        case AILevel::high:
            MakeAIMove.Remove<&AI::HighLevelAI>(*this);
            break;
    }
}

engine::Task AI::RollDice() {
    // The pace is read anew for each pause: 0.5 s, or 0.25 s with fast moves. A held turn is
    // waited out after the pause, before the die is touched.
    co_await engine::WaitSeconds(0.5 * MovePace::Factor(engine()));
    if (TurnController::Held(engine()))
        co_await engine::WaitUntil([this] { return !TurnController::Held(engine()); });
    struct Report {
        int number = 0;
        bool isFinished = false;
        std::optional<TokenList> tokens = TokenList{};
    };
    // Shared with the callbacks, so the report stays alive whichever of the two coroutines ends
    // first.
    auto report = std::make_shared<Report>();
    Region* region = currentRegion.Get();
    if (!region) co_return;
    engine::TaskHandle roll = StartCoroutine(region->RollDiceCoroutine(
        [report](int n) { report->number = n; }, [report](bool f) { report->isFinished = f; },
        [report](const std::optional<TokenList>& t) { report->tokens = t; }));
    co_await roll;
    // A refused roll reports nothing; waiting for its report would never end.
    if (!report->isFinished) co_return;
    co_await engine::WaitSeconds(0.5 * MovePace::Factor(engine()));
    if (TurnController::Held(engine()))
        co_await engine::WaitUntil([this] { return !TurnController::Held(engine()); });
    // No tokens means that the region found nothing to move and has already started the end of the
    // turn itself.
    if (report->tokens && !report->tokens->empty()) MakeAIMove.Invoke(*report->tokens, report->number);
}

void AI::MakeAIMovement() { StartCoroutine(RollDice()); }

// Null for an empty list, so callers test the result before clicking. Range leaves out its upper
// bound, which keeps the index inside the list.
Token* AI::Pick(const std::vector<engine::Ref<Token>>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(engine().random().Range(0, static_cast<int>(list.size())))].Get();
}

void AI::LowLevelAI(const TokenList& tokenToMove, int number) {
    (void)number;
    engine().log().Info("Inside Low");
    if (Token* t = Pick(tokenToMove)) t->TokenCliked();
}

void AI::MediumLevelAI(const TokenList& tokenToMove, int number) {
    engine().log().Info("Inside Medium");
    Decide(tokenToMove, number, true);
}

void AI::HighLevelAI(const TokenList& tokenToMove, int number) {
    engine().log().Info("Inside High");
    Decide(tokenToMove, number, false);
}

void AI::Decide(const TokenList& tokenToMove, int number, bool yardFirst) {
    notInSafePlace = false;
    tokenNotInSafePlace.clear();
    tokenInSafePlace.clear();
    Region* region = currentRegion.Get();
    if (!region || tokenToMove.empty()) return;
    const auto& path = region->tokenPath;
    const int length = static_cast<int>(path.size());
    size_t remembered = 0;
    for (size_t i = 0; i < tokenToMove.size(); ++i) {
        Token* t = tokenToMove[i].Get();
        if (!t) continue;
        const bool leaves = number == 6 && t->inYard;
        const int target = t->pathIndex + number;
        // The bounds are tested before the path is read. A token at index 10 with a 4 looks at
        // path[14] for a token of another region.
        const bool capture = !t->inYard && target >= 0 && target < length && path[target] &&
                             path[target]->ContainAnyOtherRegionToken(*region);
        if (yardFirst ? (leaves || capture) : (capture || leaves)) {
            remembered = i;
            break;
        }
        // A token without a valid tile on the path, such as one at index -1, goes into neither
        // list.
        if (t->pathIndex < 0 || t->pathIndex >= length || !path[t->pathIndex]) continue;
        if (!path[t->pathIndex]->isSafePlace) {
            tokenNotInSafePlace.push_back(t);
            notInSafePlace = true;
        } else {
            tokenInSafePlace.push_back(t);
        }
    }
    Token* chosen = nullptr;
    if (notInSafePlace)
        chosen = Pick(tokenNotInSafePlace);
    else if (tokenInSafePlace.size() == 4)
        chosen = Pick(tokenInSafePlace);
    else
        chosen = tokenToMove[remembered].Get();
    if (chosen) chosen->TokenCliked();
}

}  // namespace Games::Ludo
