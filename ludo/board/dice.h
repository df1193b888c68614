#pragma once
// The die: a weighted roll with its animation. The value is fixed before the animation starts.

#include <array>
#include <functional>
#include <vector>

#include "common/single_instance.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/ui.h"

namespace Games::Ludo {

class Dice : public Games::SingleInstance<Dice> {
public:
    // Resting faces: entry v - 1 shows value v.
    std::array<engine::SpritePtr, 6> diceSprites{};
    std::vector<engine::SpritePtr> diceAnimationSprites;
    engine::Ref<engine::Image> diceImage;
    engine::Vec3 scaleDice{1.5f, 1.5f, 1.5f};
    float scaleSpeed = 0.3f;
    float spriteChangeSpeed = 0.1f;
    int DiceNumber = 1;
    bool isEnabled = false;
    bool isTesting = false;
    int testingNumber = 6;

    void Awake() override;

    void EnableDice();
    void DisableDice();
    // One roll: never a value of `removeList`; a doubled six when `isSixOccuranceEnahnced`.
    // Lasts spriteChangeSpeed x (1 + 2 x rolling frames). A die that is not enabled ends at once, silently.
    engine::Task DiceAnimation(std::vector<int> removeList, std::function<void(bool)> isFinished,
                               std::function<void(int)> number, bool isSixOccuranceEnahnced = false);
    // The values the die may show, in order.
    static std::vector<int> Candidates(const std::vector<int>& removeList, bool isSixOccuranceEnahnced);
};

}  // namespace Games::Ludo
