#pragma once
// The ad manager shared by both games. (First cut: the advertising work fills this in.)

#include "engine/object.h"

namespace Games {

class AdManager : public engine::Component {
public:
    static engine::Ref<AdManager> instance;
    void ShowInterstitial() {}
    void RequestInterstitial() {}
    void ShowBanner() {}
    void HideBanner() {}
    void RemoveBanner() {}
};

}  // namespace Games
