/*
 * Drawing helpers on top of cairo. The path functions only add an outline to the context's current
 * path and leave filling or stroking to the caller, while the source functions set the paint for
 * the next drawing call. Shadows and glows run a drawing callback on an offscreen layer as large
 * as the target, blur that layer's alpha at reduced size and paint a colour through it. These
 * effects and the grain read pixels directly, so their target must be a cairo image surface.
 */
#include "art/draw_kit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace art {

// Bakes the gradient into kSteps colours, with entry 0 at t = 0 and the last entry at t = 1. Stops
// must come in ascending order; an empty list fills the table with the default Rgb.
Ramp::Ramp(std::initializer_list<std::pair<double, Rgb>> stops) : table_(kSteps) {
    const std::vector<std::pair<double, Rgb>> st(stops);
    for (int i = 0; i < kSteps; ++i) {
        const double t = static_cast<double>(i) / (kSteps - 1);
        // Starts from the last stop's colour, which is what remains when t lies beyond the last
        // stop.
        Rgb c = st.empty() ? Rgb{} : st.back().second;
        if (!st.empty() && t <= st.front().first) c = st.front().second;
        for (size_t k = 1; k < st.size(); ++k) {
            if (t >= st[k - 1].first && t <= st[k].first) {
                const double span = st[k].first - st[k - 1].first;
                // A zero span is reached only when the first two stops share an offset, since
                // otherwise the segment before it matches first; passing 1 avoids dividing by
                // zero.
                c = Mix(st[k - 1].second, st[k].second, span > 0 ? (t - st[k - 1].first) / span : 1);
                break;
            }
        }
        table_[i] = c;
    }
}

// Approximates atan2 in radians. The smaller magnitude is divided by the larger, so the polynomial
// only has to cover ratios from 0 to 1, and the lines after it unfold the angle into the right
// octant. For y = 1, x = -1 the polynomial gives about 0.7852, and the x < 0 step turns that into
// 2.3564 (exact: 2.3562).
float FastAtan2(float y, float x) {
    const float ax = std::fabs(x), ay = std::fabs(y);
    const float mx = std::max(ax, ay);
    // The origin has no angle; 0 is returned instead of dividing by zero.
    if (mx == 0) return 0;
    const float a = std::min(ax, ay) / mx, s = a * a;
    float r = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * a + a;
    if (ay > ax) r = 1.57079637f - r;
    if (x < 0) r = 3.14159274f - r;
    return y < 0 ? -r : r;
}

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap. A 10 x 4 box with r
    // = 5 gets r = 2 and becomes a pill; a negative r becomes 0.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    // Without a new sub-path, cairo_arc would draw a line from the current point to the start of
    // the first corner.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

// Draws a unit circle under a scaled matrix. The matrix is restored before the caller strokes, so
// the line keeps an even width. Neither radius may be 0, because cairo rejects a matrix that
// cannot be inverted.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top, as y points down, and alternates tips and dents. Five points give ten
        // corners 36 degrees apart.
        const double a = -kPi / 2 + i * kPi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void SoftStarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    // Quadratic-looking curves through each tip and dent keep the star friendly without losing its shape.
    const int n = points * 2;
    auto pt = [&](int i, double scale) {
        const double a = -kPi / 2 + i * kPi / points;
        const double r = ((i % 2 == 0) ? outer : inner) * scale;
        return std::pair{cx + r * std::cos(a), cy + r * std::sin(a)};
    };
    // Each corner is cut 16% of the way along both of its edges, leaving 68% of every edge
    // straight. The value must stay below 0.5, or the curves of neighbouring corners would
    // overlap.
    const double round = 0.16;
    cairo_new_sub_path(cr);
    for (int i = 0; i < n; ++i) {
        auto [px, py] = pt(i, 1.0);
        // Adding n before the modulo keeps the index of the previous corner from going negative at
        // i = 0, where it wraps to the last one.
        auto [ax, ay] = pt((i + n - 1) % n, 1.0);
        auto [bx, by] = pt((i + 1) % n, 1.0);
        const double inX = px + (ax - px) * round, inY = py + (ay - py) * round;
        const double outX = px + (bx - px) * round, outY = py + (by - py) * round;
        if (i == 0)
            cairo_move_to(cr, inX, inY);
        else
            cairo_line_to(cr, inX, inY);
        // Both control points lie on the sharp corner, so the curve leaves and arrives along the
        // straight edges without a kink.
        cairo_curve_to(cr, px, py, px, py, outX, outY);
    }
    cairo_close_path(cr);
}

void SourceVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    AddStop(p, 0, top, alpha);
    AddStop(p, 1, bottom, alpha);
    // cairo_set_source takes its own reference, so the destroy below only drops ours. The gradient
    // is fixed to the matrix in force at this call; outside y0..y1 the end colours continue.
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void SourceRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    AddStop(p, 0, inner, alpha);
    AddStop(p, 1, outer, alpha);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

namespace {

// Three box passes approximate a gaussian well enough for shadows and glows. Rows are blurred one by one;
// columns all at once with a running sum per column, which keeps memory access sequential.
void BoxBlur(std::vector<uint8_t>& img, int w, int h, int radius) {
    // A radius below 1 leaves the image as it is.
    if (radius < 1 || w <= 0 || h <= 0) return;
    const int div = 2 * radius + 1;
    // Rounded up so that solid areas stay solid: for radius 1, 765 * 21846 >> 16 is 255, where
    // 21845 would give 254. The result fits a byte for radii up to 128.
    const uint32_t inv = (1u << 16) / div + 1;  // fixed-point 1/div
    std::vector<uint8_t> line(static_cast<size_t>(w));
    std::vector<uint32_t> sums(static_cast<size_t>(w));
    std::vector<uint8_t> src(img.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            uint8_t* row = img.data() + static_cast<size_t>(y) * w;
            // The row is overwritten while the window slides, so the sums are taken from an
            // untouched copy.
            std::copy_n(row, w, line.data());
            uint32_t sum = 0;
            // Pixels outside the image count as zero but the divisor stays full, so the blur fades
            // out at the borders.
            for (int i = 0; i <= radius && i < w; ++i) sum += line[i];
            // Edge runs apart from the middle one, so the middle loop has no bounds checks.
            int x = 0;
            for (const int headEnd = std::min(w, radius); x < headEnd; ++x) {
                row[x] = static_cast<uint8_t>((sum * inv) >> 16);
                if (x + radius + 1 < w) sum += line[x + radius + 1];
            }
            // For w = 10 and radius 2 the three runs cover x = 0..1, 2..6 and 7..9. The max leaves
            // this run empty when the row is too narrow for a full window.
            for (const int midEnd = std::max(x, w - radius - 1); x < midEnd; ++x) {
                row[x] = static_cast<uint8_t>((sum * inv) >> 16);
                sum += line[x + radius + 1];
                sum -= line[x - radius];
            }
            for (; x < w; ++x) {
                row[x] = static_cast<uint8_t>((sum * inv) >> 16);
                sum -= line[x - radius];
            }
        }
        // The column pass needs the row-blurred values after img has been overwritten, both to add
        // and to remove rows.
        src = img;
        std::fill(sums.begin(), sums.end(), 0u);
        for (int y = 0; y <= radius && y < h; ++y) {
            const uint8_t* r = src.data() + static_cast<size_t>(y) * w;
            for (int x = 0; x < w; ++x) sums[x] += r[x];
        }
        for (int y = 0; y < h; ++y) {
            uint8_t* out = img.data() + static_cast<size_t>(y) * w;
            for (int x = 0; x < w; ++x) out[x] = static_cast<uint8_t>((sums[x] * inv) >> 16);
            // Moves the window from row y to y + 1 after row y is written. Only rows added earlier
            // are subtracted, so the unsigned sums cannot wrap.
            if (y + radius + 1 < h) {
                const uint8_t* add = src.data() + static_cast<size_t>(y + radius + 1) * w;
                for (int x = 0; x < w; ++x) sums[x] += add[x];
            }
            if (y - radius >= 0) {
                const uint8_t* sub = src.data() + static_cast<size_t>(y - radius) * w;
                for (int x = 0; x < w; ++x) sums[x] -= sub[x];
            }
        }
    }
}

// Square root of the matrix's area factor: scales of 2 and 8 give 4, and rotation changes nothing.
// It turns blur lengths in user units into one pixel length.
double UserScale(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
}

// Renders `draw` into a transparent layer of the target's size, using the caller's transformation.
cairo_surface_t* RenderLayer(cairo_t* cr, const std::function<void(cairo_t*)>& draw) {
    // Same size and matrix as the target, so a layer pixel lies exactly over its target pixel.
    // Clip, source and line settings of the caller are not carried over. The caller owns the
    // returned surface and must destroy it.
    cairo_surface_t* target = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* lc = cairo_create(layer);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_set_matrix(lc, &m);
    draw(lc);
    cairo_destroy(lc);
    // Completes pending drawing before the pixels are read through the data pointer.
    cairo_surface_flush(layer);
    return layer;
}

// Paints `color` through a blurred copy of the layer's alpha, shifted by (dx, dy) device pixels.
void PaintBlurredAlpha(cairo_t* cr, cairo_surface_t* layer, double blurPx, double dx, double dy, Rgb color,
                       double alpha) {
    const int w = cairo_image_surface_get_width(layer), h = cairo_image_surface_get_height(layer);
    const int stride = cairo_image_surface_get_stride(layer);
    const unsigned char* data = cairo_image_surface_get_data(layer);
    // Blur at reduced resolution: a big blur needs no fine detail, and it keeps large sprites cheap.
    const int d = std::clamp(static_cast<int>(blurPx / 4), 1, 8);
    // Rounded up, so a partial block at the right or bottom edge still gets a cell: 101 pixels
    // with d = 8 make 13.
    const int lw = (w + d - 1) / d, lh = (h + d - 1) / d;
    std::vector<uint8_t> low(static_cast<size_t>(lw) * lh, 0);
    std::vector<uint32_t> acc(static_cast<size_t>(lw), 0);
    for (int ly = 0; ly < lh; ++ly) {
        std::fill(acc.begin(), acc.end(), 0u);
        const int y0 = ly * d, y1 = std::min(h, y0 + d);
        for (int y = y0; y < y1; ++y) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
            // x is not reset between blocks; each inner loop carries on where the last one
            // stopped. The shift takes alpha from the top byte of an ARGB32 pixel.
            for (int lx = 0, x = 0; lx < lw; ++lx) {
                uint32_t a = 0;
                for (const int xe = std::min(w, x + d); x < xe; ++x) a += row[x] >> 24;
                acc[lx] += a;
            }
        }
        // Edge blocks are averaged as if full: the missing part counts as transparent, as outside the sprite.
        const uint32_t invArea = (1u << 24) / static_cast<uint32_t>(d * d);
        // Fixed-point mean of the block. With d = 2, three opaque pixels and a clear one sum to
        // 765 and give 191.
        for (int lx = 0; lx < lw; ++lx)
            low[static_cast<size_t>(ly) * lw + lx] =
                static_cast<uint8_t>(std::min<uint64_t>(255, (uint64_t{acc[lx]} * invArea) >> 24));
    }
    // Half the blur length, in reduced pixels. A blur of 20 gives d = 5 and radius 2; a blur below
    // 1 pixel gives radius 0, a plain copy of the alpha.
    BoxBlur(low, lw, lh, static_cast<int>(std::lround(blurPx / 2 / d)));
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, lw, lh);
    cairo_surface_flush(mask);
    unsigned char* mdata = cairo_image_surface_get_data(mask);
    const int mstride = cairo_image_surface_get_stride(mask);
    // Copied row by row because cairo may pad the mask's rows to a stride wider than lw.
    for (int y = 0; y < lh; ++y)
        std::copy_n(low.data() + static_cast<size_t>(y) * lw, lw, mdata + static_cast<size_t>(y) * mstride);
    // The mask was written behind cairo's back; it must be told before the surface is used as a
    // pattern.
    cairo_surface_mark_dirty(mask);

    cairo_save(cr);
    // The mask is in device pixels, so the caller's matrix must not apply again. Translating
    // before scaling keeps dx and dy in full-size pixels instead of multiplying them by d.
    cairo_identity_matrix(cr);
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, d, d);
    SetColor(cr, color, alpha);
    cairo_pattern_t* mp = cairo_pattern_create_for_surface(mask);
    // Smooths the enlarged mask, which would otherwise show its d x d blocks.
    cairo_pattern_set_filter(mp, CAIRO_FILTER_BILINEAR);
    cairo_mask(cr, mp);
    cairo_pattern_destroy(mp);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

}  // namespace

// Calls `draw` once and uses the layer twice: its alpha for the shadow, then the picture itself on
// top. `draw` must paint on the context it is handed, not on `cr`.
void WithShadow(cairo_t* cr, const Shadow& shadow, const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* layer = RenderLayer(cr, draw);
    double dx = shadow.dx, dy = shadow.dy;
    // Offset and blur are given in user units. At scale 2, an offset of (1, 2) with blur 3 becomes
    // (2, 4) with blur 6 in pixels.
    cairo_user_to_device_distance(cr, &dx, &dy);
    PaintBlurredAlpha(cr, layer, shadow.blur * UserScale(cr), dx, dy, shadow.color, shadow.alpha);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, layer, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(layer);
}

// Only the coverage of what `draw` paints matters; its colours are dropped and `color` is used
// instead.
void BlurredOnly(cairo_t* cr, double blur, Rgb color, double alpha,
                 const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* layer = RenderLayer(cr, draw);
    PaintBlurredAlpha(cr, layer, blur * UserScale(cr), 0, 0, color, alpha);
    cairo_surface_destroy(layer);
}

void GlossRect(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    AddStop(p, 0, {1, 1, 1}, alpha);
    AddStop(p, 1, {1, 1, 1}, 0);
    // Adds to the current path, so an outline left over from earlier would be filled with the
    // gloss too. The gradient also remains the context's source after the call.
    RoundedRect(cr, x, y, w, h, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Leaves a path centred on (cx, cy) for the caller to paint. The font face, options and size stay
// set on the context.
void TextPath(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style) {
    // Only the faces of the core DejaVu package: condensed text is the regular face squeezed.
    cairo_select_font_face(cr, style.serif ? "DejaVu Serif" : "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_BOLD);
    // Unhinted outlines keep the layout identical at every pixel scale.
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
    const double squeeze = style.condensed ? 0.78 : 1.0;
    double size = style.size;
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    if (style.maxWidth > 0 && ext.width * squeeze > style.maxWidth) {
        // Only the width is limited. Condensed text measuring 200 is 156 wide after the squeeze;
        // with maxWidth 78 the size is halved. It is measured again because the centring below
        // uses the extents.
        size *= style.maxWidth / (ext.width * squeeze);
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &ext);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, squeeze, 1);
    // Centres the ink, not the advance: a bearing of 2 and a width of 10 start the text at -7, so
    // the ink runs from -5 to 5. Vertically too, the letters' actual height decides the position.
    cairo_move_to(cr, -(ext.x_bearing + ext.width / 2), -(ext.y_bearing + ext.height / 2));
    cairo_text_path(cr, text.c_str());
    cairo_restore(cr);  // the path stays, already in device space
}

void DrawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style) {
    cairo_save(cr);
    // The path is not part of cairo's saved state, so an earlier one would be painted along with
    // the text.
    cairo_new_path(cr);
    TextPath(cr, text, cx, cy, style);
    if (style.outlineWidth > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Doubled because a stroke straddles its path and the later fill covers the inner half: an
        // outlineWidth of 2 strokes 4 and shows 2 outside the letters.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        SetColor(cr, style.outline);
        cairo_stroke_preserve(cr);
    }
    // A negative red in fillBottom means no bottom colour was given, and the plain fill is used
    // there.
    const Rgb bottom = style.fillBottom.r < 0 ? style.fill : style.fillBottom;
    if (style.fillTopLighten > 0 || style.fillBottom.r >= 0) {
        double x1, y1, x2, y2;
        // The gradient spans the letters' real top and bottom, so it needs the path in place;
        // cairo_stroke_preserve above kept it.
        cairo_path_extents(cr, &x1, &y1, &x2, &y2);
        SourceVertical(cr, y1, y2, Lighter(style.fill, style.fillTopLighten), bottom);
    } else {
        SetColor(cr, style.fill);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// Outlines are written for a box of about 1 x 1 around the origin with y down, then scaled by
// `size`, which must not be 0. The path survives the restore at the end.
void SuitPath(cairo_t* cr, Suit suit, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    cairo_new_sub_path(cr);
    switch (suit) {
        case Suit::Hearts:
            cairo_move_to(cr, 0, 0.46);
            cairo_curve_to(cr, -0.08, 0.36, -0.5, 0.12, -0.5, -0.16);
            cairo_curve_to(cr, -0.5, -0.34, -0.38, -0.46, -0.24, -0.46);
            cairo_curve_to(cr, -0.12, -0.46, -0.03, -0.38, 0, -0.28);
            cairo_curve_to(cr, 0.03, -0.38, 0.12, -0.46, 0.24, -0.46);
            cairo_curve_to(cr, 0.38, -0.46, 0.5, -0.34, 0.5, -0.16);
            cairo_curve_to(cr, 0.5, 0.12, 0.08, 0.36, 0, 0.46);
            cairo_close_path(cr);
            break;
        case Suit::Diamonds:
            cairo_move_to(cr, 0, -0.5);
            // The control points lie just inside the straight line between the corners, giving
            // slightly hollow sides and sharp tips.
            cairo_curve_to(cr, 0.12, -0.3, 0.24, -0.15, 0.39, 0);
            cairo_curve_to(cr, 0.24, 0.15, 0.12, 0.3, 0, 0.5);
            cairo_curve_to(cr, -0.12, 0.3, -0.24, 0.15, -0.39, 0);
            cairo_curve_to(cr, -0.24, -0.15, -0.12, -0.3, 0, -0.5);
            cairo_close_path(cr);
            break;
        case Suit::Spades:
            cairo_move_to(cr, 0, -0.5);
            cairo_curve_to(cr, 0.1, -0.36, 0.48, -0.16, 0.48, 0.1);
            cairo_curve_to(cr, 0.48, 0.27, 0.35, 0.36, 0.22, 0.36);
            cairo_curve_to(cr, 0.12, 0.36, 0.05, 0.31, 0.025, 0.25);
            // The stalk starts where the right lobe ends, flares to the foot at y = 0.5, and is
            // mirrored on the way back up.
            cairo_curve_to(cr, 0.04, 0.36, 0.1, 0.44, 0.2, 0.5);
            cairo_line_to(cr, -0.2, 0.5);
            cairo_curve_to(cr, -0.1, 0.44, -0.04, 0.36, -0.025, 0.25);
            cairo_curve_to(cr, -0.05, 0.31, -0.12, 0.36, -0.22, 0.36);
            cairo_curve_to(cr, -0.35, 0.36, -0.48, 0.27, -0.48, 0.1);
            cairo_curve_to(cr, -0.48, -0.16, -0.1, -0.36, 0, -0.5);
            cairo_close_path(cr);
            break;
        case Suit::Clubs:
            // The lobes, the centre and the stalk are separate outlines that overlap. All run in
            // the same direction, so cairo's default winding rule fills them as one shape; the
            // even-odd rule would punch holes, and a stroke would show the inner edges.
            Circle(cr, 0, -0.25, 0.22);
            Circle(cr, -0.255, 0.06, 0.22);
            Circle(cr, 0.255, 0.06, 0.22);
            // Covers the gap in the middle: the origin is 0.25 or more from each lobe's centre,
            // beyond their radius of 0.22.
            Circle(cr, 0, 0.0, 0.12);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -0.04, 0.05);
            cairo_line_to(cr, 0.04, 0.05);
            cairo_curve_to(cr, 0.05, 0.3, 0.1, 0.42, 0.2, 0.5);
            cairo_line_to(cr, -0.2, 0.5);
            cairo_curve_to(cr, -0.1, 0.42, -0.05, 0.3, -0.04, 0.05);
            cairo_close_path(cr);
            break;
    }
    cairo_restore(cr);
}

// Same frame and calling rules as SuitPath, with fuller curves. The heart reaches 0.52 to each
// side, slightly more than `size` in total width.
void CandySuitPath(cairo_t* cr, Suit suit, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    cairo_new_sub_path(cr);
    switch (suit) {
        case Suit::Hearts:
            cairo_move_to(cr, 0, 0.44);
            cairo_curve_to(cr, -0.2, 0.34, -0.52, 0.12, -0.52, -0.14);
            cairo_curve_to(cr, -0.52, -0.36, -0.38, -0.48, -0.25, -0.48);
            cairo_curve_to(cr, -0.12, -0.48, -0.04, -0.4, 0, -0.3);
            cairo_curve_to(cr, 0.04, -0.4, 0.12, -0.48, 0.25, -0.48);
            cairo_curve_to(cr, 0.38, -0.48, 0.52, -0.36, 0.52, -0.14);
            cairo_curve_to(cr, 0.52, 0.12, 0.2, 0.34, 0, 0.44);
            cairo_close_path(cr);
            break;
        case Suit::Diamonds:
            cairo_move_to(cr, 0, -0.5);
            // The curve leaves the top horizontally and meets the side vertically, so all four
            // corners come out round.
            cairo_curve_to(cr, 0.08, -0.5, 0.42, -0.1, 0.42, 0);
            cairo_curve_to(cr, 0.42, 0.1, 0.08, 0.5, 0, 0.5);
            cairo_curve_to(cr, -0.08, 0.5, -0.42, 0.1, -0.42, 0);
            cairo_curve_to(cr, -0.42, -0.1, -0.08, -0.5, 0, -0.5);
            cairo_close_path(cr);
            break;
        case Suit::Spades:
            cairo_move_to(cr, 0, -0.5);
            cairo_curve_to(cr, 0.18, -0.34, 0.5, -0.14, 0.5, 0.1);
            cairo_curve_to(cr, 0.5, 0.28, 0.36, 0.37, 0.23, 0.37);
            cairo_curve_to(cr, 0.14, 0.37, 0.08, 0.33, 0.05, 0.29);
            cairo_curve_to(cr, 0.07, 0.38, 0.13, 0.45, 0.18, 0.5);
            cairo_line_to(cr, -0.18, 0.5);
            cairo_curve_to(cr, -0.13, 0.45, -0.07, 0.38, -0.05, 0.29);
            cairo_curve_to(cr, -0.08, 0.33, -0.14, 0.37, -0.23, 0.37);
            cairo_curve_to(cr, -0.36, 0.37, -0.5, 0.28, -0.5, 0.1);
            cairo_curve_to(cr, -0.5, -0.14, -0.18, -0.34, 0, -0.5);
            cairo_close_path(cr);
            break;
        case Suit::Clubs:
            // Larger lobes than in SuitPath, again with a small circle closing the gap between
            // them and one shared direction for the fill.
            Circle(cr, 0, -0.24, 0.24);
            Circle(cr, -0.25, 0.08, 0.23);
            Circle(cr, 0.25, 0.08, 0.23);
            Circle(cr, 0, 0.02, 0.14);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -0.06, 0.1);
            cairo_line_to(cr, 0.06, 0.1);
            cairo_curve_to(cr, 0.07, 0.3, 0.12, 0.44, 0.17, 0.5);
            cairo_line_to(cr, -0.17, 0.5);
            cairo_curve_to(cr, -0.12, 0.44, -0.07, 0.3, -0.06, 0.1);
            cairo_close_path(cr);
            break;
    }
    cairo_restore(cr);
}

// Changes the pixels of the whole target surface; the context's clip and matrix have no effect
// here.
void AddGrain(cairo_t* cr, double amount, uint32_t seed) {
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    const int stride = cairo_image_surface_get_stride(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    Rand rng(seed);
    // Largest change per channel: 0.02 gives 5, so n below runs from -5 to 5. Amounts under 1/255
    // come to 0 and change nothing.
    const int amp = static_cast<int>(amount * 255);
    if (amp <= 0) return;
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t px = row[x];
            const int a = px >> 24;
            // Clear pixels are skipped before a random number is drawn, so the noise a pixel gets
            // depends on how many covered pixels precede it.
            if (a == 0) continue;
            const int n = static_cast<int>(rng.Next() % (2 * amp + 1)) - amp;
            // Channels are premultiplied, so the noise is scaled by alpha and no channel may
            // exceed it. At a = 128, n = 5 adds 2, and a channel at 127 stops at 128. All three
            // channels share one n, which shifts brightness rather than tint.
            auto ch = [&](int shift) {
                return static_cast<uint32_t>(
                           std::clamp(static_cast<int>((px >> shift) & 0xFF) + n * a / 255, 0, a))
                       << shift;
            };
            row[x] = (px & 0xFF000000u) | ch(16) | ch(8) | ch(0);
        }
    }
    cairo_surface_mark_dirty(target);
}

}  // namespace art
