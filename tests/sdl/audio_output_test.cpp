// The sound device gets the mixer's output a little ahead, and nothing at all while nothing plays.

#include "engine/sdl/audio_output.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <string>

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

// A device as SDL runs one: it pulls whole blocks of 1024 frames from its queue as its clock passes
// them, so between two game frames it may have pulled nothing.
struct BlockDevice {
    static constexpr int kBlock = 1024;
    std::deque<float> queue;   // interleaved stereo
    std::vector<float> heard;  // left channel, as played
    double clock = 0;
    long pulled = 0;
    bool running = false;

    double QueuedSeconds() const { return static_cast<double>(queue.size()) / 2 / engine::kAudioSampleRate; }
    void Play(double seconds) {
        if (!running) return;
        clock += seconds;
        while ((pulled + 1) * kBlock <= clock * engine::kAudioSampleRate) {
            for (int i = 0; i < kBlock; ++i) {
                heard.push_back(queue.empty() ? 0.f : queue.front());
                for (int c = 0; c < 2 && !queue.empty(); ++c) queue.pop_front();
            }
            ++pulled;
        }
    }
    void Feed(engine::AudioMixer& mixer) {
        const std::vector<float> mono = mixer.TakeOutput();
        if (!mixer.AnyPlaying() && std::all_of(mono.begin(), mono.end(), [](float s) { return s == 0.f; }))
            return;
        const auto chunk = engine::sdl::AudioOutput::Chunk(mono, QueuedSeconds(), engine::kAudioSampleRate);
        queue.insert(queue.end(), chunk.begin(), chunk.end());
        running = true;
    }
};

float Peak(const std::vector<float>& s, size_t from, size_t count) {
    float p = 0;
    for (size_t i = from; i < std::min(s.size(), from + count); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

TEST(AudioOutputFeedTest, AClickAfterAnIdleWaitIsHeardFromItsFirstSample) {
    // A button click: loudest at once, fading over a tenth of a second.
    std::vector<float> click(engine::kAudioSampleRate / 10);
    for (size_t i = 0; i < click.size(); ++i)
        click[i] = 0.49f * std::exp(-static_cast<float>(i) / 900.f) * std::sin(static_cast<float>(i) * 0.2f);
    const size_t ms20 = engine::kAudioSampleRate / 50;
    const float onset = Peak(click, 0, ms20);

    for (double idle : {0.5, 2.5}) {
        SCOPED_TRACE(idle);
        engine::Harness h;
        engine::AudioMixer& mixer = h.engine().audio();
        mixer.SetOutputEnabled(true);
        auto& src = h.engine().CreateObject("Button").AddComponent<engine::AudioSource>();
        src.clip = std::make_shared<const engine::AudioClip>("click", click);
        BlockDevice device;
        // The window loop slept until the tap: one long step, and the tap plays the click after the
        // mixer has advanced through it.
        h.engine().Step(static_cast<float>(idle));
        src.Play();
        device.Feed(mixer);
        for (int f = 0; f < 30; ++f) {
            device.Play(engine::Harness::kStep);
            h.engine().Step(engine::Harness::kStep);
            device.Feed(mixer);
            EXPECT_LE(device.QueuedSeconds(), engine::sdl::AudioOutput::kMaxAheadSeconds + 1e-6);
        }
        device.Play(1.0);
        const auto first =
            std::find_if(device.heard.begin(), device.heard.end(), [](float s) { return s != 0.f; });
        ASSERT_NE(first, device.heard.end()) << "the click was never heard";
        const size_t at = static_cast<size_t>(first - device.heard.begin());
        EXPECT_NEAR(Peak(device.heard, at, ms20), onset, 1e-4) << "the click's first 20 ms";
        EXPECT_NEAR(device.heard[at], click[1], 1e-4) << "starts at its first sounding sample";
        EXPECT_NEAR(static_cast<double>(at) / engine::kAudioSampleRate,
                    engine::sdl::AudioOutput::kLeadSeconds, 0.002)
            << "the lead, not the idle wait, comes before it";
    }
}

}  // namespace

namespace {

// Opening a device where none exists leaves the terminal alone: the failure is our one log line.
TEST(AudioOutputOpenTest, AMissingAlsaDeviceWritesNothingToStderr) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    char path[] = "/tmp/tavrelle-stderr-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    std::fflush(stderr);
    const int kept = dup(2);
    dup2(fd, 2);
    engine::Harness h;
    bool opened = false;
    std::string error;
    {
        engine::sdl::AudioOutput out;
        opened = out.Open(h.engine().audio());
        error = out.Error();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::fflush(stderr);
    dup2(kept, 2);
    close(kept);
    std::string written(4096, '\0');
    lseek(fd, 0, SEEK_SET);
    written.resize(static_cast<size_t>(std::max<ssize_t>(0, read(fd, written.data(), written.size()))));
    close(fd);
    unlink(path);
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    if (opened) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(written.find("ALSA lib"), std::string::npos) << written;
    EXPECT_FALSE(error.empty());
}

}  // namespace
