#pragma once
// The solitaire loading screen: loads a scene behind a panel that fades in, shows the load's progress
// and fades out over the new scene, or loads at once without showing anything. It is persistent, so its
// task goes on after the scene it was started in has gone.

#include <functional>
#include <memory>
#include <string>

#include "common/single_instance.h"
#include "engine/scene_manager.h"
#include "engine/task.h"
#include "engine/ui.h"

namespace Games::solitaire {

class LoadingBehaviour : public Games::SingleInstance<LoadingBehaviour> {
public:
    LoadingBehaviour() { IsPersistence = true; }

    engine::Ref<engine::FadeGroup> canvasGroup;
    engine::Ref<engine::Image> UILoadingProcess;
    engine::Ref<engine::Text> UILoadingInformation;
    // Run once when the next load begins, then cleared.
    std::function<void()> OnStartLoading;

    // Activates the screen, resets the panel (alpha 0, progress 0, the message) and starts the load.
    // With the progress display the panel fades in over about 1 s, the load runs asynchronously with
    // the bar following it, then the panel fades out in about 0.5 s; without it the scene is loaded
    // synchronously in the calling frame (replacing the scene at its end) and nothing shows.
    void ShowLoading(const std::string& sceneLoad, bool isFade = true, bool isUseSplashScreen = true,
                     const std::string& message = "");

    bool IsLoading() const { return loading_.IsRunning(); }

private:
    engine::Task LoadingTime(std::string sceneLoad, bool isFade, bool isUseSplashScreen);
    void SetAlpha(float a);
    float Alpha() const;
    void SetProgress(float p);

    engine::TaskHandle loading_;
    std::shared_ptr<engine::AsyncOperation> operation_;
};

}  // namespace Games::solitaire
