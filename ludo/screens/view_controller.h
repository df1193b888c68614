#pragma once
// The view switcher: exactly one view is current; on its first frame every view is hidden and the
// welcome view (or the debug view, when one is set) becomes current.

#include "common/single_instance.h"
#include "engine/object.h"
#include "ludo/screens/ui_view.h"

namespace Games::Ludo {

class ViewController : public Games::SingleInstance<ViewController> {
public:
    engine::Ref<UIView> viewLoading;
    engine::Ref<UIView> viewInPlay;
    engine::Ref<UIView> viewWelcome;
    engine::Ref<UIView> viewExit;
    engine::Ref<UIView> viewAdvertisement;
    engine::Ref<UIView> currentView;
    engine::Ref<UIView> debugView;

    void Awake() override { SingleInstance::Awake(); }
    void Start() override;
    void ChangeView(UIView* targetView);
};

}  // namespace Games::Ludo
