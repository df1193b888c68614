/*
 * Shows and hides a whole view by switching its camera and canvases together; the game object
 * itself stays active. The animated versions turn drawing on, slide the content by one canvas
 * width, and leave the final state to a delayed Show or Hide. Those delayed calls are virtual, so
 * a derived view's own Show or Hide runs at the end of the slide.
 */
#include "ludo/screens/ui_view.h"

#include "engine/engine.h"
#include "engine/tween.h"

namespace Games::Ludo {

void UIView::Awake() {
    cam = engine::Ref<engine::Camera>(gameObject().GetComponent<engine::Camera>());
    // Cleared first, so a repeated Awake does not list a canvas twice.
    canvases.clear();
    for (auto* c : gameObject().GetComponentsInChildren<engine::Canvas>(true)) canvases.emplace_back(c);
    engine().SetTargetFrameRate(60);
}

engine::GameObject* UIView::Content() const {
    engine::GameObject* ui = gameObject().Find("UICanvas");
    return ui ? ui->Find("ViewContent") : nullptr;
}

void UIView::EnableDrawing(bool on) {
    if (auto* c = cam.Get()) c->SetEnabled(on);
    for (auto& r : canvases)
        if (auto* c = r.Get()) {
            c->SetEnabled(on);
            c->Refresh();
        }
}

bool UIView::IsShown() const {
    auto* c = cam.Get();
    return c && c->isActiveAndEnabled();
}

void UIView::Show() {
    ViewWillAppear();
    if (engine::GameObject* content = Content()) {
        // A slide still running would move the content away from the zero position set next.
        engine().tweens().Kill(*content);
        content->transform().SetLocalPosition({0, 0, 0});
    }
    EnableDrawing(true);
}

void UIView::Hide() { EnableDrawing(false); }

void UIView::ShowAnimated(AnimationDirection sourceDirection) {
    EnableDrawing(true);
    engine::GameObject* ui = gameObject().Find("UICanvas");
    engine::GameObject* content = ui ? ui->Find("ViewContent") : nullptr;
    if (!content) return;
    const float w = ui->transform().RectSize().x;
    const engine::Vec3 uiLocal = ui->transform().localPosition();
    // With a width of 1080, a view coming from the right starts at x = 1080 and slides to 0.
    content->transform().SetLocalPosition(
        {sourceDirection == AnimationDirection::right ? w : -w, uiLocal.y, uiLocal.z});
    ViewWillAppear();
    engine().tweens().MoveLocalX(*content, 0, kSlideSeconds).SetEase(engine::Ease::OutExpo);
    Invoke("Show", kSlideSeconds, [this] { Show(); });
}

void UIView::HideAnimated(AnimationDirection getAwayDirection) {
    EnableDrawing(true);
    engine::GameObject* ui = gameObject().Find("UICanvas");
    engine::GameObject* content = ui ? ui->Find("ViewContent") : nullptr;
    if (!content) return;
    const engine::Vec3 uiLocal = ui->transform().localPosition();
    ui->transform().SetLocalPosition({0, uiLocal.y, uiLocal.z});
    const float w = ui->transform().RectSize().x;
    // The content leaves opposite to the named direction: right moves it to -w, left to w.
    engine()
        .tweens()
        .MoveLocalX(*content, getAwayDirection == AnimationDirection::right ? -w : w, kSlideSeconds)
        .SetEase(engine::Ease::OutExpo);
    ViewWillDisappear();
    Invoke("Hide", kSlideSeconds, [this] { Hide(); });
}

}  // namespace Games::Ludo
