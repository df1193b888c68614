#include "solitaire/flow/game_manager.h"

#include <string>

#include "engine/engine.h"
#include "solitaire/cards/card_behaviour.h"
#include "solitaire/cards/data_system.h"
#include "solitaire/screens/contains.h"
#include "solitaire/screens/pool_system.h"

namespace Games::solitaire {

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    engine().input().multiTouchEnabled = false;
}

void GameManager::Start() {
    if (!IsTheInstance()) return;
    PoolSystem* pool = PoolSystem::Instance(engine());
    if (!pool) {
        engine().log().Error("The game can not start!");
        return;
    }
    // A game controller that started first has already moved the state on (and made the cards).
    if (stateGame == Enums::StateGame::None) stateGame = Enums::StateGame::Start;
    // Cards are made once and kept: a deck already pooled (perhaps dealt) is never destroyed here.
    if (pool->GetNumberOfCards() < Contains::NumberCards) InitCards();
}

void GameManager::InitCards() {
    PoolSystem* pool = PoolSystem::Instance(engine());
    DataSystem* data = DataSystem::Instance(engine());
    if (!pool || !data) return;
    pool->ClearCards();
    const std::vector<CardDataPtr>* records = data->GetCardsData(static_cast<int>(Enums::Themes::Default));
    if (!records) return;
    // One pass over the records: an empty record is skipped instead of being waited for.
    for (const CardDataPtr& record : *records)
        if (record) InitCard(data->GetCardTemplate(), record, Enums::CardBoard::CardUse);
}

bool GameManager::InitCard(const engine::Prefab& cardTemplate, CardDataPtr data,
                           Enums::CardBoard cardOnBoard) {
    PoolSystem* pool = PoolSystem::Instance(engine());
    if (!pool || !cardTemplate) return false;
    const int index = CardIndex(data ? data->GetCardType() : Enums::CardType::None,
                                data ? data->GetEnumCardValue() : Enums::CardVariables::One);
    engine::GameObject& clone = pool->gameObject().Instantiate(cardTemplate, "Card " + std::to_string(index));
    CardBehaviour* card = clone.GetComponent<CardBehaviour>();
    if (!card) {
        clone.Destroy();
        return false;
    }
    card->Init(std::move(data), cardOnBoard, false);
    pool->ReturnToPool(card);
    return true;
}

}  // namespace Games::solitaire
