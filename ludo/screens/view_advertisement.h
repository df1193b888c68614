#pragma once
// A view for a house advertisement; nothing in the game shows it.

#include "ludo/screens/ui_view.h"

namespace Games::Ludo {

class ViewAdvertisement : public UIView {
public:
    static engine::Ref<ViewAdvertisement> instance;
    void Awake() override {
        UIView::Awake();
        instance = engine::Ref<ViewAdvertisement>(this);
    }
    void OpenAD() {}
    void CloseButton() { HideAnimated(AnimationDirection::right); }
};

}  // namespace Games::Ludo
