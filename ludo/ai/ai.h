#pragma once
// The computer opponent of one region: rolls for it after a pause and picks one of its movable tokens.

#include <vector>

#include "common/single_instance.h"
#include "engine/callback_list.h"
#include "engine/object.h"
#include "engine/task.h"
#include "ludo/board/computer_opponent.h"
#include "ludo/board/region.h"
#include "ludo/ludo_enums.h"

namespace Games::Ludo {

// currentRegion, the region it plays, comes with the ComputerOpponent base through which the board and
// the turn controller start its rolls.
class AI : public Games::SingleInstance<AI, ComputerOpponent> {
public:
    engine::CallbackList<const TokenList&, int> MakeAIMove;
    AILevel currentAILevel = AILevel::high;
    std::vector<engine::Ref<Token>> tokenNotInSafePlace;
    std::vector<engine::Ref<Token>> tokenInSafePlace;
    bool notInSafePlace = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // One roll of currentRegion: 0.5 s, the roll, 0.5 s, then the decision.
    engine::Task RollDice() override;
    void MakeAIMovement();

    void LowLevelAI(const TokenList& tokenToMove, int number);
    void MediumLevelAI(const TokenList& tokenToMove, int number);
    void HighLevelAI(const TokenList& tokenToMove, int number);

private:
    void Subscribe(AILevel level);
    void Unsubscribe(AILevel level);
    // The walk shared by the medium and high levels; `yardFirst` tests a token leaving the yard first.
    void Decide(const TokenList& tokenToMove, int number, bool yardFirst);
    Token* Pick(const std::vector<engine::Ref<Token>>& list);
};

}  // namespace Games::Ludo
