#pragma once
// A full-screen view: a camera on the view's own object and the UI canvases below it, shown and hidden
// as a whole. The view's object has a child "UICanvas" whose child "ViewContent" slides in the
// animated transitions; the width of "UICanvas" is the slide distance.

#include <vector>

#include "engine/object.h"
#include "engine/ui.h"
#include "ludo/ludo_enums.h"

namespace Games::Ludo {

class UIView : public engine::Component {
public:
    static constexpr float kSlideSeconds = 0.33f;

    engine::Ref<engine::Camera> cam;
    std::vector<engine::Ref<engine::Canvas>> canvases;

    // The creation hook: finds the camera and the canvases.
    void Awake() override;
    virtual void Show();
    virtual void ShowAnimated(AnimationDirection sourceDirection);
    virtual void HideAnimated(AnimationDirection getAwayDirection);
    virtual void Hide();
    virtual void ViewWillAppear() {}
    virtual void ViewWillDisappear() {}

    // True while the camera is enabled (the view is drawn).
    bool IsShown() const;

protected:
    engine::GameObject* Content() const;
    void EnableDrawing(bool on);
};

}  // namespace Games::Ludo
