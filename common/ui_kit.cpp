/*
 * Builds child objects for a canvas and returns references to them, so the caller can go on
 * adjusting the result. Label places its object through Rect, and RimmedLabel restyles what Label
 * returns, so a change to a lower builder reaches the ones above it.
 */
#include "common/ui_kit.h"

namespace Games::ui {

engine::GameObject& Rect(engine::GameObject& parent, const std::string& name, engine::Vec2 pos,
                         engine::Vec2 size) {
    engine::GameObject& o = parent.CreateChild(name);
    o.transform().SetSizeDelta(size);
    o.transform().SetAnchoredPosition(pos);
    return o;
}

engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& o = parent.CreateChild(name);
    o.transform().Stretch();
    return o;
}

engine::Image& Img(engine::GameObject& o, engine::SpritePtr sprite, bool sliced) {
    auto& img = o.AddComponent<engine::Image>();
    // With a null sprite the component keeps its default, which leaves a plain rectangle to be
    // coloured by the caller.
    if (sprite) img.SetSprite(std::move(sprite));
    if (sliced) img.type = engine::ImageType::Sliced;
    return img;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                    float fontSize, engine::Vec2 pos, engine::Vec2 box, engine::Color color, bool bold,
                    float minFontSize) {
    engine::GameObject& o = Rect(parent, name, pos, box);
    auto& t = o.AddComponent<engine::Text>();
    t.SetText(text);
    t.SetFontSize(fontSize);
    t.SetColor(color);
    t.bold = bold;
    // `fontSize` is the upper limit: with 40 and a `minFontSize` of 24, long text may be drawn
    // anywhere between the two.
    t.overflow = engine::TextOverflow::Shrink;
    t.minFontSize = minFontSize;
    return t;
}

engine::Text& RimmedLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                          float fontSize, engine::Vec2 pos, engine::Vec2 box, float minFontSize) {
    auto& t = Label(parent, name, text, fontSize, pos, box, engine::Color::White(), true, minFontSize);
    t.outlineWidth = 3;
    // Black at 35 percent opacity, so the rim darkens the button colour behind it.
    t.outlineColor = engine::Color(0, 0, 0, 0.35f);
    return t;
}

}  // namespace Games::ui
