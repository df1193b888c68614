#pragma once
// The loading view: the base show and hide; nothing in the game shows it.

#include "common/single_instance.h"
#include "ludo/screens/ui_view.h"

namespace Games::Ludo {

class ViewLoading : public Games::SingleInstance<ViewLoading, UIView> {
public:
    void Awake() override { SingleInstance::Awake(); }
};

}  // namespace Games::Ludo
