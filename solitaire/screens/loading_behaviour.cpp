/*
 * Runs one scene load at a time as a coroutine, either behind a fading panel or at once with
 * nothing shown. ShowLoading resets the panel and starts LoadingTime, which fades in, runs the
 * pending OnStartLoading callback, loads the scene and finally deactivates the object. The alpha
 * kept in the fade group is the state that both fades step on and test.
 */
#include "solitaire/screens/loading_behaviour.h"

#include <algorithm>

#include "engine/engine.h"

namespace Games::solitaire {

void LoadingBehaviour::ShowLoading(const std::string& sceneLoad, bool isFade, bool isUseSplashScreen,
                                   const std::string& message) {
    gameObject().SetActive(true);
    if (auto* info = UILoadingInformation.Get()) info->SetText(message);
    SetAlpha(0);
    SetProgress(0);
    // A second request replaces the first: one load at a time.
    if (loading_.IsRunning()) StopCoroutine(loading_);
    loading_ = StartCoroutine(LoadingTime(sceneLoad, isFade, isUseSplashScreen));
}

void LoadingBehaviour::SetAlpha(float a) {
    if (auto* g = canvasGroup.Get()) {
        g->SetAlpha(std::clamp(a, 0.f, 1.f));
        // The panel swallows touches while it shows anything.
        g->blocksRaycasts = g->alpha() > 0;
        g->interactable = false;
    }
}

float LoadingBehaviour::Alpha() const {
    auto* g = canvasGroup.Get();
    return g ? g->alpha() : 0.f;
}

void LoadingBehaviour::SetProgress(float p) {
    if (auto* bar = UILoadingProcess.Get()) bar->SetFillAmount(std::clamp(p, 0.f, 1.f));
}

// The scene name is taken by value because a coroutine keeps its parameters across suspensions,
// while a reference could outlive the caller's string.
engine::Task LoadingBehaviour::LoadingTime(std::string sceneLoad, bool isFade, bool isUseSplashScreen) {
    engine::Engine& e = engine();
    const bool hasPanel = canvasGroup.Get() != nullptr;
    if (isUseSplashScreen && isFade && hasPanel) {
        while (Alpha() < 1) {
            SetAlpha(Alpha() + e.deltaTime());
            co_await engine::WaitNextFrame();
        }
    } else if (isUseSplashScreen) {
        // Progress without fading: the panel simply shows.
        SetAlpha(1);
    }
    if (OnStartLoading) {
        // Moved out and cleared before the call, so a callback that sets OnStartLoading again arms
        // it for the next load.
        auto action = std::move(OnStartLoading);
        OnStartLoading = nullptr;
        action();
    }
    if (!isUseSplashScreen) {
        e.log().Info(sceneLoad);
        e.scenes().LoadScene(sceneLoad);
        gameObject().SetActive(false);
        co_return;
    }
    operation_ = e.scenes().LoadSceneAsync(sceneLoad);
    while (operation_ && !operation_->isDone) {
        SetProgress(operation_->progress);
        co_await engine::WaitNextFrame();
    }
    SetProgress(1);
    SetAlpha(1);
    // Without a fade group Alpha() stays 0 and this loop ends at once.
    while (Alpha() > 0) {
        SetAlpha(Alpha() - 2 * e.deltaTime());
        co_await engine::WaitNextFrame();
    }
    operation_.reset();
    gameObject().SetActive(false);
}

}  // namespace Games::solitaire
