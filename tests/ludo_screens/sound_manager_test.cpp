// The sound pools: free lists, returns after the clip length, refusals and sequences.

#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/audio.h"
#include "engine/headless/harness.h"

using namespace Games::Ludo;
using Pool = SoundManager::PoolType;

namespace {

constexpr float kClipSeconds = 0.5f;

// Half a sample rate's worth of samples lasts half a second, which has to agree with kClipSeconds.
engine::AudioClipPtr Clip() {
    return std::make_shared<engine::AudioClip>("half second",
                                               std::vector<float>(engine::kAudioSampleRate / 2, 0.1f));
}

// A manager with a UI pool (dice x3, click x1) and a Game pool (dice x1).
struct SoundPools : ::testing::Test {
    engine::Harness h;
    SoundManager* manager = nullptr;

    // The count includes the player made here: a count of 3 leads to two copies.
    void AddPlayer(engine::GameObject& pool, SoundType type, int count) {
        engine::GameObject& o = pool.CreateChild(ToString(type));
        o.AddComponent<engine::AudioSource>().clip = Clip();
        auto& s = o.AddComponent<Sound>();
        s.soundType = type;
        s.numberToPool = count;
    }
    void SetUp() override {
        engine::GameObject& root = h.engine().CreateObject("SoundManager");
        manager = &root.AddComponent<SoundManager>();
        engine::GameObject& ui = root.CreateChild("UI");
        AddPlayer(ui, SoundType::DiceRoll, 3);
        AddPlayer(ui, SoundType::ButtonClick, 1);
        engine::GameObject& music = root.CreateChild("Music");
        engine::GameObject& game = root.CreateChild("Game");
        AddPlayer(game, SoundType::DiceRoll, 1);
        // The pool component comes last, once the players are in place, because it makes its
        // copies on creation. The order of the three is fixed too: PoolOf uses the PoolType value
        // as the index, so the empty music pool must hold its place.
        for (auto* p : {&ui, &music, &game}) manager->pools.emplace_back(&p->AddComponent<SoundPool>());
    }
    SoundPool& PoolOf(Pool p) { return *manager->pools[static_cast<size_t>(p)]; }
    // No player may stand in the free list twice.
    bool NoDuplicates(Pool p) {
        std::set<Sound*> seen;
        for (auto& r : PoolOf(p).pool)
            if (!seen.insert(r.Get()).second) return false;
        return true;
    }
    // Playing takes a player out of this list, and it returns when its clip ends or the pool is
    // stopped.
    size_t Free(Pool p) { return PoolOf(p).pool.size(); }
};

TEST_F(SoundPools, CopiesAreMadeOnCreationAndPlayersComeBackAfterTheirClip) {
    SoundPool& ui = PoolOf(Pool::UI);
    EXPECT_EQ(ui.soundLibrary.size(), 2u);
    EXPECT_EQ(ui.gameObject().ChildCount(), 4u);  // dice, click, two dice copies
    EXPECT_EQ(Free(Pool::UI), 4u);
    for (int i = 0; i < 3; ++i) manager->Play(Pool::UI, SoundType::DiceRoll);
    EXPECT_EQ(Free(Pool::UI), 1u);
    EXPECT_TRUE(manager->isInstancePlaying(SoundType::DiceRoll, Pool::UI));
    manager->Play(Pool::UI, SoundType::DiceRoll);  // all three busy: no sound, no error
    EXPECT_FALSE(h.log().ContainsFragment("not found"));
    // One frame short of the clip's end, 29 of 30 frames at 60 a second; the next frame brings all
    // three back.
    h.RunSeconds(kClipSeconds - 1.f / 60);
    EXPECT_EQ(Free(Pool::UI), 1u);
    h.Frame();
    EXPECT_EQ(Free(Pool::UI), 4u);
    EXPECT_TRUE(NoDuplicates(Pool::UI));
}

// Three kinds of refusal, none of which may take a player: no such sound in the pool, a sound
// already playing when the last argument is true, and a muted pool.
TEST_F(SoundPools, RefusedRequestsLeaveEveryFreeListAsItWas) {
    manager->Play(Pool::UI, SoundType::KillSound);
    EXPECT_TRUE(h.log().Contains("KillSound sound not found in pool: UI"));
    manager->Play(Pool::Game, SoundType::DiceRoll);
    manager->Play(Pool::UI, SoundType::DiceRoll, true);  // one is already playing, in another pool
    EXPECT_EQ(Free(Pool::UI), 4u);
    EXPECT_EQ(Free(Pool::Game), 0u);
    manager->MutePool(Pool::UI);
    manager->Play(Pool::UI, SoundType::ButtonClick);
    EXPECT_EQ(Free(Pool::UI), 4u);
    manager->UnMutePool(Pool::UI);
    manager->Play(Pool::UI, SoundType::ButtonClick);
    EXPECT_EQ(Free(Pool::UI), 3u);
}

// Two players are out when the pool is stopped, and both come back at once: 2 + 2 is 4.
TEST_F(SoundPools, StoppingAPoolFreesItsPlayersOnceEvenWithReturnsPending) {
    manager->Play(Pool::UI, SoundType::DiceRoll);
    manager->Play(Pool::UI, SoundType::DiceRoll);
    h.Frame();
    manager->StopAllInPool(Pool::UI);
    EXPECT_FALSE(manager->isInstancePlaying(SoundType::DiceRoll));
    EXPECT_EQ(Free(Pool::UI), 4u);
    // Handed out again before the stopped players' returns would have come due.
    manager->Play(Pool::UI, SoundType::DiceRoll);
    h.RunSeconds(kClipSeconds * 0.6);
    EXPECT_EQ(Free(Pool::UI), 3u) << "a pending return freed a player that plays again";
    // Both the old returns' time and the new clip's end have passed by now, about 0.8 s in. Four
    // free players with no duplicates means none was returned twice.
    h.RunSeconds(kClipSeconds);
    EXPECT_EQ(Free(Pool::UI), 4u);
    EXPECT_TRUE(NoDuplicates(Pool::UI));
}

TEST_F(SoundPools, SequenceRaisesThePitchStepByStep) {
    manager->StartCoroutine(manager->PlaySequence(Pool::UI, SoundType::DiceRoll, 0.1f, 3, 0.1f));
    // The three sounds start 0.1 s apart and last 0.5 s, so at 0.25 s all of them still play and
    // can be read together.
    h.RunSeconds(0.25);
    std::vector<float> pitches;
    // Players() also covers the ones in use, which are missing from the free list.
    for (Sound* s : PoolOf(Pool::UI).Players())
        if (s->soundType == SoundType::DiceRoll && s->IsPlaying()) pitches.push_back(s->sound->pitch());
    // Players need not be listed in the order they started.
    std::sort(pitches.begin(), pitches.end());
    ASSERT_EQ(pitches.size(), 3u);
    EXPECT_FLOAT_EQ(pitches[0], 1.1f);
    EXPECT_FLOAT_EQ(pitches[1], 1.2f);
    EXPECT_FLOAT_EQ(pitches[2], 1.3f);
}

TEST_F(SoundPools, PausedPlayersAreLoggedAndStartAgain) {
    manager->Play(Pool::UI, SoundType::ButtonClick);
    manager->PauseSound({SoundType::ButtonClick}, Pool::UI);
    EXPECT_TRUE(h.log().Contains("ButtonClick is playing"));
    // Pausing keeps a record of the player, which no longer counts as playing until it is
    // unpaused.
    ASSERT_EQ(manager->pausedSounds.size(), 1u);
    EXPECT_FALSE(manager->isInstancePlaying(SoundType::ButtonClick));
    manager->UnPauseSounds();
    EXPECT_TRUE(h.log().Contains("Unpause sounds: 1 sounds paused"));
    EXPECT_TRUE(manager->isInstancePlaying(SoundType::ButtonClick));
}

}  // namespace
