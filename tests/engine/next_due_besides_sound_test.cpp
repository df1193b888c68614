// A playing sound keeps frames coming; the front end may still ask what else is due.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio.h"
#include "engine/headless/harness.h"

namespace {

// Plays one clip on an idle engine and compares two queries: the general due time answers now,
// while the one that leaves sound out stays infinite until a timer or a requested frame.
TEST(FrameSignal, ASoundAloneMakesFramesDueOnlyForTheSoundDevice) {
    engine::Harness h;
    auto& o = h.engine().CreateObject("Speaker");
    auto& src = o.AddComponent<engine::AudioSource>();
    // 44100 samples outlast the single frame after Play, so the source still plays when the due
    // times are read.
    src.clip = std::make_shared<const engine::AudioClip>("hum", std::vector<float>(44100, 0.1f));
    h.Frame();
    src.Play();
    h.Frame();
    ASSERT_TRUE(src.isPlaying());
    EXPECT_EQ(h.engine().NextDueTime(), h.engine().time());
    EXPECT_TRUE(std::isinf(h.engine().NextDueTimeBesidesSound()));
    src.Invoke("later", 0.5f, [] {});
    EXPECT_NEAR(h.engine().NextDueTimeBesidesSound(), h.engine().time() + 0.5, 1e-6);
    h.engine().RequestFrame();
    EXPECT_EQ(h.engine().NextDueTimeBesidesSound(), h.engine().time()) << "everything else still counts";
}

}  // namespace
