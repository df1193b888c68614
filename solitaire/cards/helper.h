#pragma once
// Layout routines shared by every pile, the shuffle, the pointer in world space and the score step.
// They keep no state. Positions are world-space; a pile is fanned in a direction by stepping x or y
// (Up +y, Down -y, Right +x, Left -x; None leaves the position; z never changes).

#include <optional>

#include "engine/engine.h"
#include "engine/math.h"
#include "solitaire/cards/card_list.h"
#include "solitaire/cards/enums.h"

namespace Games::solitaire {

class Helper {
public:
    Helper() = delete;

    // The pointer's current screen position in world space, through the table's camera.
    static engine::Vec3 GetWorldPosition(engine::Engine& e);
    // A screen point (pixels, y down) in world space, through the table's camera.
    static engine::Vec3 GetWorldPosition(engine::Engine& e, engine::Vec2 screen);
    // Stacks the pile on the anchor and fans its last nubmerLastCard cards by |distance|: the first
    // fanned card lies on the anchor too, the top card furthest out.
    static void SortCards(const CardList& cardSort, engine::GameObject* holder, int nubmerLastCard = 3,
                          Enums::Direction direction = Enums::Direction::Right, float distance = 0.7f,
                          bool IsUseAnimation = false);
    // Fans a whole column: after each card the gap is |distanceUnlocked| if it is face up, else
    // |distanceLocked|.
    static void SortUnlockedCards(const CardList& cardSort, engine::GameObject* holder,
                                  Enums::Direction direction = Enums::Direction::Down,
                                  float distanceUnlocked = 0.7f, float distanceLocked = 0.3f,
                                  bool IsUseAnimation = false);
    // Where the next card of the pile goes: the last card's target stepped once (signed distances);
    // nullopt for an empty pile, so that no real position is ever mistaken for "empty".
    static std::optional<engine::Vec3> GetPositionInTheHolderCards(const CardList& CardsHolder,
                                                                   Enums::Direction direction,
                                                                   float distanceUnlocked = 0.7f,
                                                                   float distanceLocked = 0.3f);
    // A new list with the same cards in uniformly random order (the engine's random source); the
    // argument is unchanged. Draws exactly like ShuffledDeckOrder.
    static CardList SortRandom(engine::Engine& e, const CardList& cards);
    // Score + delta, clamped to 0 ... 99999. The caller shows the new score.
    static void UpdateScore(engine::Engine& e, int delta);

    // Steps a position by d in a direction.
    static engine::Vec3 Step(engine::Vec3 p, Enums::Direction direction, float d);
    // Puts a card at a layout position under the pile's anchor (re-parented keeping its world
    // position, local scale 1), flying there when animated.
    static void PlaceCard(CardBehaviour& card, engine::GameObject* holder, engine::Vec3 position,
                          bool animate);
};

}  // namespace Games::solitaire
