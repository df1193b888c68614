#pragma once
// A view for a house advertisement; nothing in the game shows it.

#include "common/single_instance.h"
#include "ludo/screens/ui_view.h"

namespace Games::Ludo {

class ViewAdvertisement : public Games::SingleInstance<ViewAdvertisement, UIView> {
public:
    void Awake() override { SingleInstance::Awake(); }
    void OpenAD() {}
    void CloseButton() { HideAnimated(AnimationDirection::right); }
};

}  // namespace Games::Ludo
