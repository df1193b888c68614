#pragma once
// Labels as the solitaire screens set them (shrinking down to 16 units, dark ink or white with a rim),
// and the dialogs' switch row.

#include <string>

#include "common/ui_kit.h"
#include "engine/engine.h"
#include "engine/ui.h"

namespace app::solitaire_kit {

inline engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                           float size, engine::Vec2 pos, engine::Vec2 box,
                           engine::Color color = Games::ui::kInk, bool bold = false) {
    return Games::ui::Label(parent, name, text, size, pos, box, color, bold, 16);
}

inline engine::Text& WhiteLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                                float size, engine::Vec2 pos, engine::Vec2 box) {
    return Games::ui::RimmedLabel(parent, name, text, size, pos, box, 16);
}

// A dialog row: `text` on the left, an on/off switch on the right, centred at height `y` of `content`.
engine::Toggle& SwitchRow(engine::Engine& engine, engine::GameObject& content, const std::string& name,
                          const std::string& text, float y, float textSize = 48);

}  // namespace app::solitaire_kit
