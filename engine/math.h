/*
 * Supplies the arithmetic that layout, colour and pointer code build on, as plain values without
 * shared state. Affine2 ties the geometry together: Trs builds a local matrix, the product chains
 * it onto a parent's, Inverse leads back into local space, and Scale and RotationDegrees read the
 * parts out again. Results are not range-checked, so callers clamp where they need to.
 */
#pragma once
// Small value types shared by the whole engine: vectors, colours, rectangles and a 2D affine matrix.
// World and canvas space are y-up; only screen pixels are y-down.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison without tolerance; the Transform setters rely on it to skip writes that
    // change nothing.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can stand where a Vec3 is expected, with z 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Scales alpha along with the colour channels and does not clamp; WithAlpha changes opacity
    // alone.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // "#RGB", "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
    static std::optional<Color> FromHtml(std::string_view text);
    // Like FromHtml for a colour string written in our own code: a typo there is a programming error.
    static Color Hex(std::string_view text);
    static constexpr Color Rgb8(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    // Half-open: the minimum edges are inside and the maximum edges outside, so a point on the
    // border between two adjoining rectangles belongs to just one. A rectangle of zero width or
    // height contains nothing.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Column-major 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The right-hand matrix is applied first: (m * o).Apply(p) equals m.Apply(o.Apply(p)), apart
    // from rounding. Hence a parent's matrix goes on the left.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 Inverse() const {
        const float det = a * d - b * c;
        // A matrix that flattens the plane, such as one with a zero scale, has no inverse; the
        // identity is returned instead of dividing by nearly zero.
        if (std::fabs(det) < 1e-12f) return {};
        const float id = 1.f / det;
        Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
        // The inverse must undo the translation after the linear part is inverted. With scale 2
        // and tx 6, x = 1 maps to 8; the inverse has a = 0.5 and tx = -3, and 8 * 0.5 - 3 gives 1
        // again.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    // Translation, then rotation (degrees, counter-clockwise), then scale.
    static Affine2 Trs(Vec2 t, float rotationDegrees, Vec2 s) {
        const float rad = rotationDegrees * 3.14159265358979f / 180.f;
        const float cs = std::cos(rad), sn = std::sin(rad);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // Length of the mapped x and y unit vectors.
    Vec2 Scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
    // Angle of the mapped x axis, from -180 to 180. A negative x scale therefore reads as a half
    // turn, as Scale returns lengths without a sign.
    float RotationDegrees() const { return std::atan2(b, a) * 180.f / 3.14159265358979f; }
};

// t is not clamped: from 10 to 20, t = 1.5 gives 25.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Expects lo <= hi; the lower bound is tested first.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace engine
