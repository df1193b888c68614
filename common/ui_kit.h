#pragma once
// The small builders both games' scenes are written with: rectangles, stretched panels, images and
// labels on a canvas. Scene code names its sprites; these take the sprite itself.

#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace Games::ui {

// The dark ink of both games' text on light panels.
inline constexpr engine::Color kInk = engine::Color::Rgb8(0x2B, 0x34, 0x4A);

// A child rectangle of `size` at `pos` from its parent's anchor.
engine::GameObject& Rect(engine::GameObject& parent, const std::string& name, engine::Vec2 pos,
                         engine::Vec2 size);
// A child that fills its parent.
engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name);
// An image on `o`; a null sprite leaves it blank (a plain colour).
engine::Image& Img(engine::GameObject& o, engine::SpritePtr sprite, bool sliced = false);
// A label that shrinks down to `minFontSize` to fit its box.
engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                    float fontSize, engine::Vec2 pos, engine::Vec2 box, engine::Color color, bool bold,
                    float minFontSize);
// White bold text with a dark rim, for labels on coloured buttons and ribbons.
engine::Text& RimmedLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                          float fontSize, engine::Vec2 pos, engine::Vec2 box, float minFontSize);

}  // namespace Games::ui
