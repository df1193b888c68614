#include "engine/sdl/blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::sdl {

namespace {

// The picture is blurred at a reduced size (shorter side about this many pixels): three box passes over
// a quarter-size picture cost a sixteenth of the full-size ones and look the same once stretched back.
constexpr int kSmallSide = 270;
// The blur's reach as a fraction of the shorter side.
constexpr float kReach = 1.f / 64.f;
constexpr int kPasses = 3;  // three box blurs come close to a gaussian

// One box-blur pass along rows (`step` 1) or columns (`step` = row length) of one channel plane; edges
// repeat the border value. `mean[sum]` is the rounded mean of a window's sum: a look-up instead of a
// division per value, which took most of the blur's time.
void BoxPass(std::vector<int>& plane, std::vector<int>& tmp, int lines, int length, int lineStep, int step,
             int radius, const std::vector<int>& mean) {
    for (int l = 0; l < lines; ++l) {
        int* p = plane.data() + static_cast<size_t>(l) * lineStep;
        auto at = [&](int i) { return p[static_cast<size_t>(std::clamp(i, 0, length - 1)) * step]; };
        int sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += at(i);
        for (int i = 0; i < length; ++i) {
            tmp[i] = mean[static_cast<size_t>(sum)];
            sum += at(i + radius + 1) - at(i - radius);
        }
        for (int i = 0; i < length; ++i) p[static_cast<size_t>(i) * step] = tmp[i];
    }
}

}  // namespace

void BlurPicture(const uint32_t* in, int inPitch, int width, int height, uint32_t* out, int outPitch) {
    if (!in || !out || width <= 0 || height <= 0) return;
    const int side = std::min(width, height);
    const int factor = std::max(1, side / kSmallSide);
    const int radius = std::max(1, static_cast<int>(std::lround(side * kReach / factor)));
    const int sw = (width + factor - 1) / factor, sh = (height + factor - 1) / factor;
    const size_t n = static_cast<size_t>(sw) * sh;

    // Shrink: each small pixel is the mean of its block (the last row and column of blocks may be short).
    std::vector<int> planes[3] = {std::vector<int>(n), std::vector<int>(n), std::vector<int>(n)};
    for (int by = 0; by < sh; ++by) {
        const int y0 = by * factor, y1 = std::min(height, y0 + factor);
        for (int bx = 0; bx < sw; ++bx) {
            const int x0 = bx * factor, x1 = std::min(width, x0 + factor);
            int r = 0, g = 0, b = 0;
            for (int y = y0; y < y1; ++y) {
                const uint32_t* row = in + static_cast<size_t>(y) * inPitch;
                for (int x = x0; x < x1; ++x) {
                    const uint32_t p = row[x];
                    r += (p >> 16) & 255, g += (p >> 8) & 255, b += p & 255;
                }
            }
            const int count = (y1 - y0) * (x1 - x0);
            const size_t i = static_cast<size_t>(by) * sw + bx;
            planes[0][i] = r / count, planes[1][i] = g / count, planes[2][i] = b / count;
        }
    }

    std::vector<int> tmp(std::max(sw, sh));
    const int window = 2 * radius + 1;
    std::vector<int> mean(static_cast<size_t>(255 * window + 1));
    for (size_t sum = 0; sum < mean.size(); ++sum) mean[sum] = (static_cast<int>(sum) + window / 2) / window;
    for (auto& plane : planes)
        for (int pass = 0; pass < kPasses; ++pass) {
            BoxPass(plane, tmp, sh, sw, sw, 1, radius, mean);
            BoxPass(plane, tmp, sw, sh, 1, sw, radius, mean);
        }

    // Stretch back with bilinear filtering (weights in 1/256), one blended small row per output row.
    std::vector<int> x0s(width), wxs(width);
    for (int x = 0; x < width; ++x) {
        const float sx = std::clamp((x + 0.5f) / factor - 0.5f, 0.f, static_cast<float>(sw - 1));
        x0s[x] = std::min(static_cast<int>(sx), sw - 1);
        wxs[x] = static_cast<int>((sx - x0s[x]) * 256);
    }
    std::vector<int> rows(static_cast<size_t>(sw) * 3);
    for (int y = 0; y < height; ++y) {
        const float sy = std::clamp((y + 0.5f) / factor - 0.5f, 0.f, static_cast<float>(sh - 1));
        const int y0 = std::min(static_cast<int>(sy), sh - 1), y1 = std::min(y0 + 1, sh - 1);
        const int wy = static_cast<int>((sy - y0) * 256);
        for (int c = 0; c < 3; ++c) {
            const int* a = planes[c].data() + static_cast<size_t>(y0) * sw;
            const int* b = planes[c].data() + static_cast<size_t>(y1) * sw;
            int* r = rows.data() + static_cast<size_t>(c) * sw;
            for (int x = 0; x < sw; ++x) r[x] = a[x] * (256 - wy) + b[x] * wy;
        }
        const int* rr = rows.data();
        const int* rg = rr + sw;
        const int* rb = rg + sw;
        uint32_t* o = out + static_cast<size_t>(y) * outPitch;
        for (int x = 0; x < width; ++x) {
            const int i = x0s[x], j = std::min(i + 1, sw - 1), w = wxs[x];
            const uint32_t r = static_cast<uint32_t>((rr[i] * (256 - w) + rr[j] * w + 32768) >> 16);
            const uint32_t g = static_cast<uint32_t>((rg[i] * (256 - w) + rg[j] * w + 32768) >> 16);
            const uint32_t b = static_cast<uint32_t>((rb[i] * (256 - w) + rb[j] * w + 32768) >> 16);
            o[x] = 0xFF000000u | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
        }
    }
}

}  // namespace engine::sdl
