#pragma once
// How long the frame loop's work takes, gathered per scene for `--frame-stats`: the update (the engine's
// frame, input to end of frame), the drawing and the presenting of each frame, with their p50, p99 and
// maximum.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {

class Engine;

// While one is registered in the engine's instances and enabled, frames are also counted under
// "<scene> / <name>": a measuring player marks a stretch of a run (say, the game-over celebration) to
// see its figures apart from the whole scene's.
class FrameStatsPhase : public Component {
public:
    std::string name;
};

class FrameStats {
public:
    // One frame's work in milliseconds; `drawn` is false for a frame that changed nothing on screen (its
    // draw and present times are then not counted).
    void Record(Engine& engine, double updateMs, double drawMs, double presentMs, bool drawn);
    void Record(const std::string& key, double updateMs, double drawMs, double presentMs, bool drawn);

    // One line per scene (and phase), in the order first seen:
    //   "frame stats: Ludo 1: 1800 frames, 1790 drawn; update p50 0.05 p99 0.31 max 1.20 ms; draw ...;
    //    present ...; frame ..."
    // where "frame" is the sum of the three for every frame.
    std::vector<std::string> Report() const;
    size_t Frames(const std::string& key) const;
    // Prints the report on standard output and writes it to the engine's log.
    void Publish(Engine& engine) const;

    // The value below which `q` (0..1) of the values lie (nearest rank); 0 for none.
    static double Percentile(std::vector<float> values, double q);

private:
    struct Series {
        std::vector<float> update, draw, present, frame;
    };
    std::vector<std::string> order_;
    std::map<std::string, Series> series_;
};

}  // namespace engine
