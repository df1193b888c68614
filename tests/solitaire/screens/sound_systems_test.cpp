// The solitaire sound system: effects over each other, music changes dipping to 0 and back to 0.7,
// the switches' fades, and switches chosen earlier honoured by a new sound system.

#include "solitaire/screens/sound_systems.h"

#include <gtest/gtest.h>

#include "engine/headless/harness.h"
#include "solitaire/screens/contains.h"

using namespace engine;
using namespace Games::solitaire;

namespace {

// Fills the clip with a constant 0.1 rather than silence; the sample count is the seconds times
// kAudioSampleRate, cut to a whole number.
AudioClipPtr Tone(float seconds) {
    return std::make_shared<AudioClip>(
        "tone", std::vector<float>(static_cast<size_t>(seconds * kAudioSampleRate), 0.1f));
}

SoundSystems& MakeSound(Engine& e, AudioClipPtr a, AudioClipPtr b) {
    auto& s = e.CreateObject("Sound").AddComponent<SoundSystems>();
    // Draw is listed twice with different clips so a test can tell which entry wins, and Error is
    // left out to stand for an effect without a clip. The lists are set only after AddComponent
    // returns, so the library has to be built from them later than that.
    s.soundItems = {
        {Enums::SoundIndex::Draw, a}, {Enums::SoundIndex::Draw, b}, {Enums::SoundIndex::Press, b}};
    s.musicItems = {{Enums::MusicIndex::Background_I, a}, {Enums::MusicIndex::WinMusic, b}};
    return s;
}

// The scene builder captures this and reads a and b when LoadScene runs it, so the clips must
// exist before the load. The scene owns the sound system; s only borrows it and would go stale
// after another load.
struct SoundTest : ::testing::Test {
    Harness h;
    AudioClipPtr a = Tone(5), b = Tone(3);
    SoundSystems* s = nullptr;
    void SetUp() override {
        h.engine().scenes().Register({"S", 0, [this](Engine& e) { MakeSound(e, a, b); }});
        ASSERT_TRUE(h.LoadScene("S"));
        s = SoundSystems::Instance(h.engine());
        ASSERT_NE(s, nullptr);
    }
    AudioSource& music() { return *s->MusicPlayer; }
};

TEST_F(SoundTest, PlayersAreMadeAndTheFirstItemOfAnIndexWins) {
    ASSERT_TRUE(s->MusicPlayer && s->SoundPlayer);
    EXPECT_NE(s->MusicPlayer.Get(), s->SoundPlayer.Get());
    // Draw was given a, then b; a library that let later entries overwrite would hold b here.
    EXPECT_EQ(s->soundLibrary.at(Enums::SoundIndex::Draw), a);
    EXPECT_EQ(s->soundLibrary.count(Enums::SoundIndex::Error), 0u);
}

TEST_F(SoundTest, TwoEffectsInOneFrameBothSound) {
    s->PlaySound(Enums::SoundIndex::Draw);
    s->PlaySound(Enums::SoundIndex::Press);
    s->PlaySound(Enums::SoundIndex::Error);  // no clip: nothing
    h.Frame();
    // Three requests in one frame leave two voices: a for Draw and b for Press. One voice would
    // mean the second effect had cut off the first.
    EXPECT_EQ(h.engine().audio().VoiceCount(), 2u);
}

TEST_F(SoundTest, MusicChangeDipsAndComesBackToSevenTenths) {
    s->PlayerMusic(Enums::MusicIndex::Background_I, true);
    h.RunSeconds(0.4);
    EXPECT_EQ(music().clip, a);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(music().loop());
    // Brings the total to 0.82 seconds, enough for the fade down and the fade back up.
    h.RunSeconds(0.42);
    EXPECT_FLOAT_EQ(music().volume(), SoundSystems::kMusicVolume);

    // No clip for the index: the old piece dips and comes back.
    s->PlayerMusic(Enums::MusicIndex::LoseMusic, false);
    // Samples the dip close to its bottom, where the volume need not be exactly 0 yet.
    h.RunSeconds(0.38);
    EXPECT_LT(music().volume(), 0.05f);
    h.RunSeconds(0.84);
    EXPECT_EQ(music().clip, a);
    EXPECT_FLOAT_EQ(music().volume(), SoundSystems::kMusicVolume);
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(SoundTest, StopMusicFadesOutThenStops) {
    s->PlayerMusic(Enums::MusicIndex::Background_I, true);
    // Lets the opening fade finish, so the stop starts from full volume.
    h.RunSeconds(1);
    s->StopMusic();
    // 0.2 seconds falls inside the fade-out and the player must still run; at 0.45 in total it
    // must have stopped.
    h.RunSeconds(0.2);
    EXPECT_TRUE(music().isPlaying());
    h.RunSeconds(0.25);
    EXPECT_FALSE(music().isPlaying());
}

TEST_F(SoundTest, EnablingWithinTheFadeOutCancelsTheMute) {
    s->PlayerMusic(Enums::MusicIndex::Background_I, true);
    h.RunSeconds(1);
    s->DisableMusic();
    h.RunSeconds(0.2);
    s->EnableMusic();
    // Runs to 0.7 seconds after DisableMusic, past the point where a mute left pending would have
    // struck.
    h.RunSeconds(0.5);
    EXPECT_FALSE(music().mute());
    EXPECT_FLOAT_EQ(music().volume(), SoundSystems::kMusicVolume);

    s->DisableSound();
    h.RunSeconds(0.45);
    EXPECT_TRUE(s->SoundPlayer->mute());
    EXPECT_FLOAT_EQ(s->SoundPlayer->volume(), 0);
}

// A restart builds a new sound system: switches turned off earlier in the run stay off, as the options
// dialog still shows them.
TEST(SoundSwitchesTest, ANewSoundSystemHonoursSwitchesTurnedOffEarlier) {
    Harness h;
    h.engine().scenes().Register({"S", 0, [](Engine& e) { MakeSound(e, Tone(1), Tone(1)); }});
    ASSERT_TRUE(h.LoadScene("S"));
    // The flags are written directly, without DisableSound or DisableMusic, so only the system
    // built by the second load can pick them up.
    Contains::IsSoundOn(h.engine()) = false;
    Contains::IsMusicOn(h.engine()) = false;
    ASSERT_TRUE(h.LoadScene("S"));
    SoundSystems* s = SoundSystems::Instance(h.engine());
    ASSERT_NE(s, nullptr);
    // No frame is run by the test before this check: the mute has to be in place once the scene is
    // loaded, not after a fade.
    EXPECT_TRUE(s->SoundPlayer->mute());
    EXPECT_TRUE(s->MusicPlayer->mute());
    s->PlayerMusic(Enums::MusicIndex::Background_I, true);
    h.RunSeconds(1);
    EXPECT_TRUE(s->MusicPlayer->mute()) << "a new piece of music stays silent while music is off";
    EXPECT_FALSE(s->MusicPlayer->isPlaying()) << "and waits unmixed";
    // PlayerMusic is not called again, so the piece requested while music was off must have been
    // kept for this moment.
    s->EnableMusic();
    h.RunSeconds(0.5);
    EXPECT_TRUE(s->MusicPlayer->isPlaying());
    EXPECT_FLOAT_EQ(s->MusicPlayer->volume(), SoundSystems::kMusicVolume);
}

}  // namespace
