/*
 * Builds the on/off row used in dialogs, with one toggle picture laid over the other.
 */
#include "app/solitaire_kit.h"

#include "app/assets.h"

namespace app::solitaire_kit {

engine::Toggle& SwitchRow(engine::Engine& e, engine::GameObject& content, const std::string& name,
                          const std::string& text, float y, float textSize) {
    // Within the 720-wide row the label covers -350 to 90 and the switch 160 to 340, so they never
    // overlap.
    engine::GameObject& row = Games::ui::Rect(content, name, {0, y}, {720, 110});
    Label(row, "Label", text, textSize, {-130, 0}, {440, 90}, Games::ui::kInk, true).alignment =
        engine::TextAnchor::MiddleLeft;
    engine::GameObject& sw = Games::ui::Rect(row, "Switch", {250, 0}, {180, 96});
    auto& off = Img(e, sw, "toggle_off");
    off.preserveAspect = true;
    auto& on = Img(e, Games::ui::Stretched(sw, "On"), "toggle_on");
    on.preserveAspect = true;
    // Taps pass through to the picture beneath, the toggle's target.
    on.raycastTarget = false;
    auto& t = sw.AddComponent<engine::Toggle>();
    t.targetGraphic = engine::Ref<engine::Graphic>(off);
    t.graphic = engine::Ref<engine::Graphic>(on);
    return t;
}

}  // namespace app::solitaire_kit
