// The sound device gets the mixer's output a little ahead, and nothing at all while nothing plays.

#include "engine/sdl/audio_output.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio.h"
#include "engine/headless/harness.h"

namespace {

engine::AudioClipPtr Tone(float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * engine::kAudioSampleRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(static_cast<float>(i) * 0.06f);
    return std::make_shared<const engine::AudioClip>("tone", std::move(s));
}

class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL's dummy driver consumes the queue in real time without any hardware; paused, it does not.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!out.Open(h.engine().audio())) GTEST_SKIP() << "no dummy audio driver: " << out.Error();
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        unsetenv("SDL_AUDIODRIVER");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            h.Frame();
            out.Pump(h.engine().audio());
        }
    }
    engine::Harness h;
    engine::sdl::AudioOutput out;
};

TEST_F(AudioOutputTest, SilenceQueuesNothingAndASoundQueuesALittleAhead) {
    Frames(30);
    EXPECT_EQ(out.QueuedBytes(), 0u) << "the device pulls silence by itself";

    engine::GameObject& o = h.engine().CreateObject("Speaker");
    auto& src = o.AddComponent<engine::AudioSource>();
    src.clip = Tone(2.f);
    src.Play();
    Frames(2);
    EXPECT_GT(out.QueuedSeconds(), 0.04);
    // However far game time runs ahead of the speaker, the queue stays short.
    for (int i = 0; i < 20; ++i) {
        h.engine().Step(0.09f);
        out.Pump(h.engine().audio());
        EXPECT_LE(out.QueuedSeconds(), 0.151);
    }
    src.Stop();
    Frames(1);  // the last mixed samples
    const uint32_t before = out.QueuedBytes();
    Frames(10);
    EXPECT_LE(out.QueuedBytes(), before) << "nothing more once the sound stopped";
}

}  // namespace
