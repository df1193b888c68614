#include "engine/sdl/blur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine::sdl {

namespace {

// The picture is blurred at a reduced size (shorter side about this many pixels): three box passes over
// a quarter-size picture cost a sixteenth of the full-size ones and look the same once stretched back.
constexpr int kSmallSide = 270;
// At most this many pixels a side shrink into one: the sums of a block's red and blue share a word.
constexpr int kMaxFactor = 16;
// The blur's reach as a fraction of the shorter side.
constexpr float kReach = 1.f / 64.f;
constexpr int kPasses = 3;  // three box blurs come close to a gaussian
// Rows read at a time, about: a band, not a screen-sized buffer (fresh pages cost more than the reading).
constexpr int kBandRows = 32;

// One box-blur pass along the rows of a `w` x `h` plane, edges repeating the border value. `mean[sum]`
// is the rounded mean of a window's sum: a look-up instead of a division per value.
void RowPass(std::vector<int>& plane, std::vector<int>& line, int w, int h, int radius,
             const std::vector<int>& mean) {
    for (int y = 0; y < h; ++y) {
        int* p = plane.data() + static_cast<size_t>(y) * w;
        // The line with `radius` + 1 copies of its ends on each side: no clamping in the loop.
        int* l = line.data();
        std::fill(l, l + radius + 1, p[0]);
        std::memcpy(l + radius + 1, p, sizeof(int) * static_cast<size_t>(w));
        std::fill(l + radius + 1 + w, l + 2 * radius + 2 + w, p[w - 1]);
        const int* c = l + radius + 1;  // c[i] is p[i], for i in [-radius - 1, w + radius]
        int sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += c[i];
        for (int i = 0; i < w; ++i) {
            p[i] = mean[static_cast<size_t>(sum)];
            sum += c[i + radius + 1] - c[i - radius];
        }
    }
}

// The same along the columns, from `plane` into `out`, a row at a time (the sums of all columns move
// down together, in memory order).
void ColumnPass(const std::vector<int>& plane, std::vector<int>& out, std::vector<int>& sums, int w, int h,
                int radius, const std::vector<int>& mean) {
    auto row = [&](int y) { return plane.data() + static_cast<size_t>(std::clamp(y, 0, h - 1)) * w; };
    std::fill(sums.begin(), sums.begin() + w, 0);
    for (int y = -radius; y <= radius; ++y) {
        const int* r = row(y);
        for (int x = 0; x < w; ++x) sums[x] += r[x];
    }
    for (int y = 0; y < h; ++y) {
        int* o = out.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) o[x] = mean[static_cast<size_t>(sums[x])];
        const int* add = row(y + radius + 1);
        const int* sub = row(y - radius);
        for (int x = 0; x < w; ++x) sums[x] += add[x] - sub[x];
    }
}

}  // namespace

bool BlurPicture(const BlurRows& rows, int width, int height, uint32_t* out, int outPitch) {
    if (!rows || !out || width <= 0 || height <= 0) return false;
    const int side = std::min(width, height);
    const int factor = std::clamp(side / kSmallSide, 1, kMaxFactor);
    const int radius = std::max(1, static_cast<int>(std::lround(side * kReach / factor)));
    const int sw = (width + factor - 1) / factor, sh = (height + factor - 1) / factor;
    const size_t n = static_cast<size_t>(sw) * sh;

    // Shrink, a band of whole blocks at a time: each small pixel is the mean of its block (the last
    // row and column of blocks may be short). Red and blue are summed together in one word.
    std::vector<int> planes[3] = {std::vector<int>(n), std::vector<int>(n), std::vector<int>(n)};
    const int bandRows = std::max(1, kBandRows / factor) * factor;
    std::vector<uint32_t> band(static_cast<size_t>(width) * bandRows);
    std::vector<uint32_t> rbSum(sw), gSum(sw);
    for (int y0 = 0; y0 < height; y0 += bandRows) {
        const int count = std::min(bandRows, height - y0);
        if (!rows(y0, count, band.data())) return false;
        for (int by = 0; by * factor < count; ++by) {
            const int blockRows = std::min(factor, count - by * factor);
            std::fill(rbSum.begin(), rbSum.end(), 0u);
            std::fill(gSum.begin(), gSum.end(), 0u);
            for (int y = 0; y < blockRows; ++y) {
                const uint32_t* row = band.data() + static_cast<size_t>(by * factor + y) * width;
                for (int bx = 0, x = 0; bx < sw; ++bx) {
                    const int x1 = std::min(width, x + factor);
                    uint32_t rb = 0, g = 0;
                    for (; x < x1; ++x) rb += row[x] & 0xFF00FFu, g += row[x] & 0xFF00u;
                    rbSum[bx] += rb, gSum[bx] += g >> 8;
                }
            }
            const size_t at = static_cast<size_t>(y0 / factor + by) * sw;
            for (int bx = 0; bx < sw; ++bx) {
                const int pixels = blockRows * (std::min(width, (bx + 1) * factor) - bx * factor);
                planes[0][at + bx] = static_cast<int>(rbSum[bx] >> 16) / pixels;
                planes[1][at + bx] = static_cast<int>(gSum[bx]) / pixels;
                planes[2][at + bx] = static_cast<int>(rbSum[bx] & 0xFFFFu) / pixels;
            }
        }
    }
    band = {};

    const int window = 2 * radius + 1;
    std::vector<int> mean(static_cast<size_t>(255 * window + 1));
    for (size_t sum = 0; sum < mean.size(); ++sum) mean[sum] = (static_cast<int>(sum) + window / 2) / window;
    std::vector<int> line(static_cast<size_t>(sw) + 2 * radius + 2), sums(sw), other(n);
    for (auto& plane : planes)
        for (int pass = 0; pass < kPasses; ++pass) {
            RowPass(plane, line, sw, sh, radius, mean);
            ColumnPass(plane, other, sums, sw, sh, radius, mean);
            plane.swap(other);
        }

    // Stretch back with bilinear filtering (weights in 1/256): each small row is stretched across once
    // into a packed row, and each output row blends the two packed rows around it.
    std::vector<int> x0s(width), wxs(width);
    for (int x = 0; x < width; ++x) {
        const float sx = std::clamp((x + 0.5f) / factor - 0.5f, 0.f, static_cast<float>(sw - 1));
        x0s[x] = std::min(static_cast<int>(sx), sw - 1);
        wxs[x] = static_cast<int>((sx - x0s[x]) * 256);
    }
    std::vector<uint32_t> wide[2] = {std::vector<uint32_t>(width), std::vector<uint32_t>(width)};
    int wideRow[2] = {-1, -1};
    auto stretched = [&](int sy) -> const uint32_t* {
        const int slot = sy & 1;
        if (wideRow[slot] == sy) return wide[slot].data();
        wideRow[slot] = sy;
        const int* r = planes[0].data() + static_cast<size_t>(sy) * sw;
        const int* g = planes[1].data() + static_cast<size_t>(sy) * sw;
        const int* b = planes[2].data() + static_cast<size_t>(sy) * sw;
        uint32_t* o = wide[slot].data();
        for (int x = 0; x < width; ++x) {
            const int i = x0s[x], j = std::min(i + 1, sw - 1), w = wxs[x];
            const auto lerp = [w, i, j](const int* c) {
                return static_cast<uint32_t>((c[i] * (256 - w) + c[j] * w + 128) >> 8);
            };
            o[x] = (lerp(r) << 16) | (lerp(g) << 8) | lerp(b);
        }
        return o;
    };
    for (int y = 0; y < height; ++y) {
        const float sy = std::clamp((y + 0.5f) / factor - 0.5f, 0.f, static_cast<float>(sh - 1));
        const int y0 = std::min(static_cast<int>(sy), sh - 1), y1 = std::min(y0 + 1, sh - 1);
        const uint32_t wy = static_cast<uint32_t>((sy - y0) * 256), wa = 256 - wy;
        const uint32_t* a = stretched(y0);
        const uint32_t* b = stretched(y1);
        uint32_t* o = out + static_cast<size_t>(y) * outPitch;
        for (int x = 0; x < width; ++x) {
            // Red and blue blended together in one word, green on its own: each lane stays in 16 bits.
            const uint32_t rb = ((a[x] & 0xFF00FFu) * wa + (b[x] & 0xFF00FFu) * wy + 0x800080u) >> 8;
            const uint32_t g = ((a[x] & 0xFF00u) * wa + (b[x] & 0xFF00u) * wy + 0x8000u) >> 8;
            o[x] = 0xFF000000u | (rb & 0xFF00FFu) | (g & 0xFF00u);
        }
    }
    return true;
}

void BlurPicture(const uint32_t* in, int inPitch, int width, int height, uint32_t* out, int outPitch) {
    if (!in) return;
    BlurPicture(
        [&](int y, int rows, uint32_t* band) {
            for (int r = 0; r < rows; ++r)
                std::memcpy(band + static_cast<size_t>(r) * width, in + static_cast<size_t>(y + r) * inPitch,
                            sizeof(uint32_t) * static_cast<size_t>(width));
            return true;
        },
        width, height, out, outPitch);
}

}  // namespace engine::sdl
