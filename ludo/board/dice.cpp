/*
 * Rolls the die: DiceAnimation picks a value, runs through the rolling frames twice, shows the
 * resting face and reports through its callbacks. EnableDice allows one roll, since the roll
 * clears isEnabled as it starts. DiceNumber holds the new value from the start of the animation,
 * so code that needs a finished roll must wait for the callbacks.
 */
#include "ludo/board/dice.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "engine/engine.h"

namespace Games::Ludo {

void Dice::Awake() {
    SingleInstance::Awake();
    if (!diceImage) diceImage = gameObject().GetComponent<engine::Image>();
    DisableDice();
}

void Dice::EnableDice() {
    isEnabled = true;
    if (diceImage) diceImage->SetEnabled(true);
}

void Dice::DisableDice() {
    isEnabled = false;
    if (diceImage) diceImage->SetEnabled(false);
}

std::vector<int> Dice::Candidates(const std::vector<int>& removeList, bool isSixOccuranceEnahnced) {
    std::vector<int> c;
    for (int v = 1; v <= 6; ++v)
        if (std::find(removeList.begin(), removeList.end(), v) == removeList.end()) c.push_back(v);
    // The second six raises its chance from 1 in 6 to 2 in 7 when nothing is removed.
    if (isSixOccuranceEnahnced) c.push_back(6);
    return c;
}

engine::Task Dice::DiceAnimation(std::vector<int> removeList, std::function<void(bool)> isFinished,
                                 std::function<void(int)> number, bool isSixOccuranceEnahnced) {
    if (!isEnabled) co_return;
    if (SoundManager::instance(engine()))
        SoundManager::instance(engine())->Play(SoundManager::PoolType::UI, SoundType::DiceRoll);
    const std::vector<int> candidates = Candidates(removeList, isSixOccuranceEnahnced);
    // Cleared before the first wait, so a second call during the animation returns at once. The
    // image stays visible, unlike after DisableDice.
    isEnabled = false;
    auto& rng = engine().random();
    if (isTesting && testingNumber >= 1 && testingNumber <= 6)
        DiceNumber = testingNumber;
    else if (!candidates.empty())
        DiceNumber = candidates[static_cast<size_t>(rng.Range(0, static_cast<int>(candidates.size())))];
    else
        DiceNumber = rng.Range(1, 7);  // every value ruled out: a plain roll rather than none
    const double s = spriteChangeSpeed;
    co_await engine::WaitSeconds(s);
    engine().tweens().Scale(gameObject(), scaleDice, scaleSpeed);
    for (const auto& sprite : diceAnimationSprites) {
        if (diceImage) diceImage->SetSprite(sprite);
        co_await engine::WaitSeconds(s);
    }
    engine().tweens().Scale(gameObject(), {1, 1, 1}, scaleSpeed);
    for (const auto& sprite : diceAnimationSprites) {
        if (diceImage) diceImage->SetSprite(sprite);
        co_await engine::WaitSeconds(s);
    }
    if (diceImage && DiceNumber >= 1 && DiceNumber <= 6) diceImage->SetSprite(diceSprites[DiceNumber - 1]);
    const int value = DiceNumber;
    // Both callbacks run with no wait between them, so a coroutine that sees the finished flag on
    // a later step finds the value set too.
    if (isFinished) isFinished(true);
    if (number) number(value);
    co_await engine::WaitNextFrame();
}

}  // namespace Games::Ludo
