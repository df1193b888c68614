#pragma once
// An advertising component whose operations do nothing; the solitaire game's advertisements go through
// the shared ad manager.

#include "solitaire/screens/singleton.h"

namespace Games::solitaire {

class AdSystem : public Singleton<AdSystem> {
public:
    bool IsUseAds = true;

    void InitAds() {}
    void ResetInterstitial() {}
    void ShowInterstitialAd() {}
    void HideInterstitialAd() {}
    void ShowBanner() {}
    void DestroyAndRequestBanner() {}
    void HideBanner() {}
    void RequestBanner() {}
    void RequestInterstitial() {}
};

}  // namespace Games::solitaire
