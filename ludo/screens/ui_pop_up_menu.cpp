#include "ludo/screens/ui_pop_up_menu.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/tween.h"

namespace Games::Ludo {

void UIPopUpMenu::Awake() {
    canvasGroup = engine::Ref<engine::FadeGroup>(gameObject().GetComponent<engine::FadeGroup>());
    if (auto* c = camera.Get(); c && tint) {
        const engine::Vec3 cp = c->transform().position();
        const engine::Vec3 tp = tint->transform().position();
        tint->transform().SetPosition({cp.x, cp.y, tp.z});
    }
}

void UIPopUpMenu::Animate(float n) {
    if (auto* t = tint.Get()) {
        t->SetAlpha(n);
        t->SetEnabled(n > 0);
    }
    transform().SetLocalScale({n, n, n});
    if (auto* g = canvasGroup.Get()) g->SetAlpha(n > 0 ? std::ceil(std::min(n, 1.f)) : 0.f);
    isVisible = n > 0;
}

void UIPopUpMenu::Show(bool animated) {
    // A new animation replaces one still running, so a quick hide-then-show cannot leave the popup hidden.
    engine().tweens().Kill(*this);
    if (!animated) {
        Animate(1);
        return;
    }
    // The first value at once: from this frame on the popup's tint takes the touches meant for what lies
    // below, so a second quick tap cannot reach the menu under a popup that is only beginning to grow.
    Animate(0.5f);
    engine()
        .tweens()
        .Value<float>(*this, 0.5f, 1.f, animationTime, [this](float v) { Animate(v); })
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] { PopUpAppeared(); });
}

void UIPopUpMenu::Show(const engine::Object*, bool animated) { Show(animated); }
void UIPopUpMenu::Show(engine::Vec3, bool animated) { Show(animated); }

void UIPopUpMenu::Hide(bool animated) {
    engine().tweens().Kill(*this);
    if (!animated) {
        Animate(0);
        return;
    }
    // Gone at once, so its buttons take no tap in the frame before the tween's first step.
    Animate(0);
    engine()
        .tweens()
        .Value<float>(*this, 0.f, 0.f, animationTime, [this](float v) { Animate(v); })
        .OnComplete([this] { PopUpDisappeared(); });
}

}  // namespace Games::Ludo
