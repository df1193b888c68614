/*
 * Collects frame timings in milliseconds under string keys and turns them into one text line per
 * key. The engine form of Record works out the key from the active scene and passes the figures to
 * the keyed form, which stores them. Report reads the stored samples back through Percentile, and
 * Publish sends its lines out. Samples are kept for the life of the object, so memory grows with
 * each recorded frame.
 */
#include "engine/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine.h"

namespace engine {

void FrameStats::Record(Engine& engine, double updateMs, double drawMs, double presentMs, bool drawn) {
    const std::string& scene = engine.scenes().ActiveSceneName();
    const std::string key = scene.empty() ? "(no scene)" : scene;
    Record(key, updateMs, drawMs, presentMs, drawn);
    // With a named phase active, the frame is recorded a second time under the longer key, so the
    // scene's own figures still include the frames of its phases.
    if (const FrameStatsPhase* phase = engine.instances().Get<FrameStatsPhase>();
        phase && phase->isActiveAndEnabled() && !phase->name.empty())
        Record(key + " / " + phase->name, updateMs, drawMs, presentMs, drawn);
}

void FrameStats::Record(const std::string& key, double updateMs, double drawMs, double presentMs,
                        bool drawn) {
    auto it = series_.find(key);
    if (it == series_.end()) {
        // Each new key enters order_ and series_ together; Report relies on this when it looks
        // keys up with at().
        order_.push_back(key);
        it = series_.emplace(key, Series{}).first;
    }
    Series& s = it->second;
    s.update.push_back(static_cast<float>(updateMs));
    if (drawn) {
        s.draw.push_back(static_cast<float>(drawMs));
        s.present.push_back(static_cast<float>(presentMs));
    }
    // A frame with 2 ms of update, 5 of drawing and 1 of presenting counts as 8 if drawn and as 2
    // if not.
    s.frame.push_back(static_cast<float>(updateMs + (drawn ? drawMs + presentMs : 0)));
}

size_t FrameStats::Frames(const std::string& key) const {
    auto it = series_.find(key);
    return it == series_.end() ? 0 : it->second.frame.size();
}

double FrameStats::Percentile(std::vector<float> values, double q) {
    if (values.empty()) return 0;
    // With ten values, q = 0.5 gives index 4 and q = 0.99 gives ceil(9.9) - 1 = 9, the largest.
    // The max keeps q = 0 from making a negative index.
    const size_t rank =
        std::min(values.size() - 1,
                 static_cast<size_t>(std::max(0.0, std::ceil(q * static_cast<double>(values.size())) - 1)));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank), values.end());
    return values[rank];
}

std::vector<std::string> FrameStats::Report() const {
    std::vector<std::string> lines;
    for (const std::string& key : order_) {
        const Series& s = series_.at(key);
        std::string line = "frame stats: " + key + ": " + std::to_string(s.frame.size()) + " frames, " +
                           std::to_string(s.draw.size()) + " drawn";
        auto part = [&line](const char* what, const std::vector<float>& v) {
            char buf[128];
            const double max = v.empty() ? 0 : *std::max_element(v.begin(), v.end());
            std::snprintf(buf, sizeof buf, "; %s p50 %.3f p99 %.3f max %.3f ms", what, Percentile(v, 0.5),
                          Percentile(v, 0.99), max);
            line += buf;
        };
        part("update", s.update);
        part("draw", s.draw);
        part("present", s.present);
        part("frame", s.frame);
        lines.push_back(std::move(line));
    }
    return lines;
}

void FrameStats::Publish(Engine& engine) const {
    for (const std::string& line : Report()) {
        std::printf("%s\n", line.c_str());
        engine.log().Info(line);
    }
    std::fflush(stdout);
}

}  // namespace engine
