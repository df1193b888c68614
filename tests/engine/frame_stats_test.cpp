// The frame statistics: nearest-rank percentiles per scene, a marked stretch counted apart, and drawn
// and undrawn frames told apart.

#include "engine/frame_stats.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

// Feeds known timings to the statistics and checks the percentiles and the report's text. Record
// files a frame under the active scene and, while a phase marker is set, also under "scene /
// phase"; Report then gives one line for each of these.
TEST(FrameStats, ReportsPercentilesPerSceneAndPhase) {
    EXPECT_EQ(engine::FrameStats::Percentile({}, 0.5), 0);
    EXPECT_EQ(engine::FrameStats::Percentile({5, 1, 4, 2, 3}, 0.5), 3);
    EXPECT_EQ(engine::FrameStats::Percentile({5, 1, 4, 2, 3}, 0.99), 5);
    std::vector<float> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(static_cast<float>(i));
    // Nearest rank: 0.99 * 100 is rank 99, while five samples give 4.95, rounded up to rank 5.
    EXPECT_EQ(engine::FrameStats::Percentile(hundred, 0.99), 99);

    engine::Engine e;
    e.scenes().Register({"Table", 0, [](engine::Engine&) {}});
    e.scenes().LoadScene("Table");
    e.scenes().EndOfFrame();
    engine::FrameStats stats;
    for (int i = 1; i <= 100; ++i) stats.Record(e, 0.01 * i, 1.0, 2.0, i % 2 == 0);
    auto& phase = e.CreateObject("Marker").AddComponent<engine::FrameStatsPhase>();
    phase.name = "deal";
    e.instances().Set(&phase);
    stats.Record(e, 0.5, 3.0, 4.0, true);

    EXPECT_EQ(stats.Frames("Table"), 101u);
    EXPECT_EQ(stats.Frames("Table / deal"), 1u);
    const std::vector<std::string> lines = stats.Report();
    ASSERT_EQ(lines.size(), 2u);
    // Updates rank over all 101 frames, so p99 is rank 100, 0.99. Draws rank over the 51 drawn
    // ones, so p99 is rank 51, the marked frame's 3.
    EXPECT_EQ(
        lines[0].rfind("frame stats: Table: 101 frames, 51 drawn; update p50 0.500 p99 0.990 max 1.000 ms; "
                       "draw p50 1.000 p99 3.000 max 3.000 ms; present p50 2.000 p99 4.000 max 4.000 ms; ",
                       0),
        0u)
        << lines[0];
    // An undrawn frame's work is its update alone.
    EXPECT_NE(lines[0].find("frame p50 "), std::string::npos);
    // 0.5 + 3 + 4 = 7.5, the phase's single frame.
    EXPECT_EQ(lines[1],
              "frame stats: Table / deal: 1 frames, 1 drawn; update p50 0.500 p99 0.500 max 0.500 ms; "
              "draw p50 3.000 p99 3.000 max 3.000 ms; present p50 4.000 p99 4.000 max 4.000 ms; "
              "frame p50 7.500 p99 7.500 max 7.500 ms");
}

}  // namespace
