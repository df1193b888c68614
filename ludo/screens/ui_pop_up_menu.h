#pragma once
// A popup menu: a panel with a tint behind it that grows in with a short scale-and-fade animation over
// whatever view is showing. Every popup hides itself on its first frame.

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace Games::Ludo {

class UIPopUpMenu : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Image> tint;
    bool isVisible = false;
    engine::Ref<engine::FadeGroup> canvasGroup;
    float animationTime = 0.15f;

    // The creation hook: finds the fade group and puts the tint over the camera.
    void Awake() override;
    void Start() override { Hide(false); }

    virtual void Show(bool animated);
    virtual void Show(const engine::Object* param, bool animated);
    virtual void Show(engine::Vec3 worlsSpacePosition, bool animated);
    virtual void Hide(bool animated);
    virtual void PopUpAppeared() {}
    virtual void PopUpDisappeared() {}

    // Applies one animation value: tint alpha and scale follow it, the fade group is opaque above 0.
    void Animate(float normalizedPosition);
};

}  // namespace Games::Ludo
