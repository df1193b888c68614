#pragma once
// Small cairo toolkit shared by every sprite: colours, rounded shapes, gradients, soft shadows, outlined
// text and the vector suit symbols. Everything works in the caller's user space, so the same drawing code
// is crisp at any pixel scale.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace art {

struct Rgb {
    double r = 1, g = 1, b = 1;
};

constexpr Rgb Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}
inline Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb Lighter(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
inline Rgb Darker(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }

// The four region colours and the shared palette, so every sheet agrees on its hues.
namespace palette {
inline constexpr Rgb kRed = Hex(0xF41F24);
inline constexpr Rgb kGreen = Hex(0x02982A);
inline constexpr Rgb kBlue = Hex(0x04419D);
inline constexpr Rgb kYellow = Hex(0xFFE800);
inline constexpr Rgb kInk = Hex(0x2A2346);    // outlines and dark glyphs
inline constexpr Rgb kCream = Hex(0xFFF8EC);  // panels, yards
inline constexpr Rgb kGold = Hex(0xFFC531);
inline constexpr Rgb kGoldDark = Hex(0xD9851A);
inline constexpr Rgb kOrange = Hex(0xFF8C1A);
inline constexpr Rgb kPurple = Hex(0x8B54F0);
inline constexpr Rgb kSky = Hex(0x35B6FF);
}  // namespace palette

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double cx, double cy, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A star with `points` tips, the first one pointing straight up.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5);
// A star whose tips and dents are rounded, the friendlier look we use for stars on tiles and badges.
void SoftStarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5);

// Vertical gradient from `top` at y0 to `bottom` at y1 as the current source.
void SourceVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
// Radial gradient centred on (cx, cy) from `inner` to `outer` at radius r.
void SourceRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double alpha = 1.0);

// Draws `draw` into a layer, paints a blurred, offset copy of its silhouette underneath and then the layer
// itself. Blur and offset are in user units.
struct Shadow {
    double blur = 8;
    double dx = 0;
    double dy = 4;
    double alpha = 0.3;
    Rgb color = {0.08, 0.05, 0.2};
};
void WithShadow(cairo_t* cr, const Shadow& shadow, const std::function<void(cairo_t*)>& draw);
// Only the blurred silhouette of `draw` (for glows): nothing of the layer itself is painted.
void BlurredOnly(cairo_t* cr, double blur, Rgb color, double alpha,
                 const std::function<void(cairo_t*)>& draw);

// Glossy top highlight for a rounded body: white fading out towards its middle.
void GlossRect(cairo_t* cr, double x, double y, double w, double h, double r, double alpha = 0.45);

// Text drawn with the bold DejaVu face, centred on cx with its visible box vertically centred on cy.
// `maxWidth` shrinks the size when the text would not fit.
struct TextStyle {
    double size = 40;
    Rgb fill = {1, 1, 1};
    Rgb outline = palette::kInk;
    double outlineWidth = 0;  // 0: no outline
    bool serif = false;
    bool condensed = false;  // squeezed horizontally, for wide labels such as "10"
    double maxWidth = 0;
    double fillTopLighten = 0;    // >0 gives the fill a light-to-base vertical gradient
    Rgb fillBottom = {-1, 0, 0};  // r < 0: same as fill
};
void DrawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style);
// Just the outline path of the text, as DrawText would place it.
void TextPath(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style);

// Card suits as vector paths: each fits a box of `size` centred on (cx, cy).
enum class Suit { Clubs, Diamonds, Hearts, Spades };
void SuitPath(cairo_t* cr, Suit suit, double cx, double cy, double size);
// The same shapes puffed up, for the candy deck.
void CandySuitPath(cairo_t* cr, Suit suit, double cx, double cy, double size);

// Adds fine random grain to the pixels of the surface `cr` draws into (used for felt and paper).
void AddGrain(cairo_t* cr, double amount, uint32_t seed);

// Colour ramp through a few stops (offsets rising from 0 to 1), evaluated without pixman: full-screen
// backgrounds are much cheaper computed pixel by pixel than painted as gradients.
class Ramp {
public:
    Ramp(std::initializer_list<std::pair<double, Rgb>> stops);
    // t is clamped to [0, 1]; a 1024-step table is finer than any banding the grain would not hide.
    Rgb At(double t) const {
        const int i = t <= 0 ? 0 : t >= 1 ? kSteps - 1 : static_cast<int>(t * (kSteps - 1) + 0.5);
        return table_[i];
    }

private:
    static constexpr int kSteps = 1024;
    std::vector<Rgb> table_;
};

// atan2 to about 1e-5 radians at a fraction of the cost, for per-pixel rays.
float FastAtan2(float y, float x);

// Writes every pixel of the target, opaque, from colour(u, v) with (u, v) the pixel centre in user units.
// Only for a sprite's first layer: the context must draw into the whole bitmap with a plain scale.
template <class F>
void FillOpaque(cairo_t* cr, F&& colour) {
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    const int stride = cairo_image_surface_get_stride(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    auto byte = [](double c) { return static_cast<uint32_t>(c <= 0 ? 0 : c >= 1 ? 255 : c * 255 + 0.5); };
    const double sx = 1 / m.xx, sy = 1 / m.yy;
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        const double v = (y + 0.5 - m.y0) * sy;
        for (int x = 0; x < w; ++x) {
            const Rgb c = colour((x + 0.5 - m.x0) * sx, v);
            row[x] = 0xFF000000u | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
        }
    }
    cairo_surface_mark_dirty(target);
}

// Deterministic small random numbers for scattered decorations.
class Rand {
public:
    explicit Rand(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double Uniform(double lo = 0, double hi = 1) { return lo + (hi - lo) * (Next() >> 8) / double(1 << 24); }

private:
    uint32_t state_;
};

inline constexpr double kPi = 3.14159265358979323846;

}  // namespace art
