#pragma once
// The exit view, shown by the back key. (First cut: the screens fill this in.)

#include "engine/object.h"

namespace Games::Ludo {

class ViewExit : public engine::Component {
public:
    static engine::Ref<ViewExit> instance;
    void Show() {}
    void Hide() {}
};

}  // namespace Games::Ludo
