// Packed clips give back exactly the 16-bit samples they were made from, and a playing voice, which
// unpacks one block at a time, hears the same samples as the whole clip, across block and loop edges.

#include "engine/audio_clip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>

#include "engine/audio.h"
#include "engine/headless/harness.h"

using namespace engine;

namespace {

constexpr size_t kBlock = AudioClip::kBlockSamples;

std::vector<int16_t> Quantized(const std::vector<float>& s) {
    std::vector<int16_t> q(s.size());
    for (size_t i = 0; i < s.size(); ++i) q[i] = static_cast<int16_t>(std::lround(s[i] * 32767.f));
    return q;
}

// Kinds of sound the predictor meets: silence, tones, noise at full scale (every error escapes) and
// jumps between the extremes, in one clip whose last block is partial.
std::vector<float> Mixed(size_t n, uint32_t seed) {
    std::vector<float> s(n);
    uint32_t r = seed;
    for (size_t i = 0; i < n; ++i) {
        r = r * 1664525u + 1013904223u;
        const float noise = static_cast<float>(static_cast<int32_t>(r)) / 2147483648.f;
        switch ((i / 1500) % 5) {
            case 0:
                s[i] = 0;
                break;
            case 1:
                s[i] = 0.6f * std::sin(0.03f * static_cast<float>(i));
                break;
            case 2:
                s[i] = noise;
                break;
            case 3:
                s[i] = (i % 2) ? 1.f : -1.f;
                break;
            default:
                s[i] = 0.3f * std::sin(0.001f * static_cast<float>(i)) + 0.01f * noise;
        }
    }
    return s;
}

TEST(AudioClip, PacksWithoutLoss) {
    for (size_t n : {size_t{1}, size_t{2}, size_t{3}, kBlock - 1, kBlock, kBlock + 1, 3 * kBlock + 77}) {
        SCOPED_TRACE(n);
        const std::vector<float> made = Mixed(n, static_cast<uint32_t>(n));
        const AudioClip clip("mixed", made);
        ASSERT_EQ(clip.SampleCount(), n);
        EXPECT_EQ(clip.BlockCount(), (n + kBlock - 1) / kBlock);
        EXPECT_EQ(clip.Pcm(), Quantized(made));
        EXPECT_EQ(clip.Sample(n - 1), static_cast<float>(Quantized(made).back()) * AudioClip::kFromPcm);
    }
    const AudioClip empty("empty", std::vector<float>{});
    EXPECT_EQ(empty.SampleCount(), 0u);
    EXPECT_EQ(empty.BlockCount(), 0u);
    EXPECT_TRUE(empty.Pcm().empty());
}

TEST(AudioClip, MadeOnceWhenFirstNeeded) {
    std::atomic<int> made{0};
    const std::vector<float> samples = Mixed(kBlock + 5, 9);
    const AudioClip clip("later", AudioClip::Maker([&] {
                             ++made;
                             std::this_thread::sleep_for(std::chrono::milliseconds(20));
                             return samples;
                         }));
    EXPECT_EQ(clip.Name(), "later");
    EXPECT_FALSE(clip.IsMade());
    EXPECT_EQ(made, 0) << "nothing is made before it is needed";
    // Two threads need it at once: one makes it, the other waits and sees the same samples.
    std::vector<int16_t> other;
    std::thread t([&] { other = clip.Pcm(); });
    EXPECT_FLOAT_EQ(clip.Length(), static_cast<float>(kBlock + 5) / kAudioSampleRate);
    t.join();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(clip.IsMade());
    EXPECT_EQ(other, Quantized(samples));
    EXPECT_EQ(clip.Pcm(), other);

    const AudioClip none("none", AudioClip::Maker{});
    EXPECT_EQ(none.SampleCount(), 0u) << "no maker: an empty clip";
}

TEST(AudioClip, MusicPacksToAboutHalf) {
    // A chord with a slow swell: the kind of sound our music beds are made of.
    std::vector<float> s(20 * kBlock);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kAudioSampleRate;
        s[i] = (0.25f * std::sin(2 * 3.14159265f * 220 * t) + 0.2f * std::sin(2 * 3.14159265f * 277 * t) +
                0.15f * std::sin(2 * 3.14159265f * 330 * t)) *
               (0.6f + 0.4f * std::sin(t));
    }
    const AudioClip clip("chord", s);
    EXPECT_LT(clip.PackedBytes(), s.size() * sizeof(int16_t) * 6 / 10);
}

// Plays `clip` through the mixer at full volume for `seconds` and returns what the mixer made.
std::vector<float> Played(AudioClipPtr clip, bool loop, double seconds) {
    Harness h;
    h.engine().audio().SetOutputEnabled(true);
    auto& src = h.engine().CreateObject("player").AddComponent<AudioSource>();
    src.clip = std::move(clip);
    src.SetLoop(loop);
    src.Play();
    h.RunSeconds(seconds);
    return h.engine().audio().TakeOutput();
}

TEST(AudioClip, PlaybackHearsTheWholeClipAcrossBlockAndLoopEdges) {
    // Below the limiter's knee, a voice at pitch 1 and full volume passes its samples through unchanged.
    std::vector<float> made(2 * kBlock + 1234);
    for (size_t i = 0; i < made.size(); ++i)
        made[i] =
            0.5f * std::sin(0.01f * static_cast<float>(i)) + 0.15f * std::sin(0.37f * static_cast<float>(i));
    const auto clip = std::make_shared<const AudioClip>("loop", made);
    const std::vector<float> whole = clip->Samples();

    const std::vector<float> looped = Played(clip, true, 2.5 * clip->Length());
    ASSERT_GT(looped.size(), 2 * whole.size());
    for (size_t i = 0; i < looped.size(); ++i)
        ASSERT_EQ(looped[i], whole[i % whole.size()]) << "sample " << i;

    const std::vector<float> once = Played(clip, false, 2 * clip->Length());
    for (size_t i = 0; i < once.size(); ++i)
        ASSERT_EQ(once[i], i < whole.size() ? whole[i] : 0.f) << "sample " << i;
}

TEST(AudioClip, SlowedPlaybackBlendsAcrossBlockEdges) {
    // At half speed each output sample lies between two clip samples; at a block's end the second is the
    // next block's first, and at the loop's end the clip's first.
    std::vector<float> made(kBlock + 10);
    for (size_t i = 0; i < made.size(); ++i) made[i] = 0.4f * std::sin(0.05f * static_cast<float>(i));
    const auto clip = std::make_shared<const AudioClip>("slow", made);
    const std::vector<float> whole = clip->Samples();
    Harness h;
    h.engine().audio().SetOutputEnabled(true);
    auto& src = h.engine().CreateObject("player").AddComponent<AudioSource>();
    src.clip = clip;
    src.SetLoop(true);
    src.SetPitch(0.5f);
    src.Play();
    h.RunSeconds(2.2 * clip->Length() * 2);
    const std::vector<float> out = h.engine().audio().TakeOutput();
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t at = (i / 2) % whole.size();
        const float a = whole[at], b = whole[(at + 1) % whole.size()];
        ASSERT_FLOAT_EQ(out[i], i % 2 ? a + (b - a) * 0.5f : a) << "sample " << i;
    }
}

}  // namespace

namespace {

// The mixer makes a clip on a thread of its own: once, with the samples it would have made on the spot,
// and before it goes even when nobody else holds the clip any more.
TEST(AudioMixerMakeAhead, MakesEachClipOnceOffTheCallingThreadAndWaitsForItWhenItGoes) {
    const std::vector<float> samples = Mixed(3 * kBlock + 7, 4);
    std::atomic<int> made{0};
    std::atomic<bool> onCaller{false};
    const std::thread::id caller = std::this_thread::get_id();
    auto maker = [&] {
        ++made;
        onCaller = onCaller || std::this_thread::get_id() == caller;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return samples;
    };
    {
        AudioMixer mixer;
        auto clip = std::make_shared<const AudioClip>("bed", AudioClip::Maker(maker));
        mixer.MakeAhead(clip);
        mixer.MakeAhead(clip);  // asked again while being made: still made once
        EXPECT_EQ(mixer.MakingAhead(), 1u);
        for (int i = 0; i < 500 && mixer.MakingAhead() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(clip->IsMade());
        EXPECT_EQ(made, 1);
        EXPECT_FALSE(onCaller) << "made on the mixer's thread";
        EXPECT_EQ(clip->Pcm(), Quantized(samples));
        mixer.MakeAhead(clip);  // made already: no thread
        EXPECT_EQ(mixer.MakingAhead(), 0u);
        mixer.MakeAhead(nullptr);
        EXPECT_EQ(mixer.MakingAhead(), 0u);

        // Let go of at once and the mixer gone while it is made: the thread finishes first.
        mixer.MakeAhead(std::make_shared<const AudioClip>("let go of", AudioClip::Maker(maker)));
    }
    EXPECT_EQ(made, 2);
}

}  // namespace
