#pragma once
// The engine: owns the loaded scene, the objects kept across loads and every engine service, and runs
// one frame at a time.
//
// One frame (Tick, then the front end draws, then EndFrame):
//   1. the clocks advance by the frame's duration;
//   2. queued input is delivered (screen size, pointer, back key, text);
//   3. fixed updates, one per elapsed fixed interval;
//   4. Start of components enabled since the last frame, then Update of every enabled component;
//   5. frame tasks waiting for a frame, for seconds, for a condition or for another task;
//   6. delayed calls that are due;
//   7. tweens;
//   8. LateUpdate of every enabled component;
//   -- drawing --
//   9. frame tasks waiting for the end of the frame;
//  10. destruction of objects and components destroyed during the frame, then a pending scene load;
//  11. the settings store writes itself if it changed (after a failed save, once its retry pause is over).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/callback_list.h"
#include "engine/engine_values.h"
#include "engine/input.h"
#include "engine/instance_registry.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "engine/task.h"
#include "engine/tween.h"

namespace engine {

class Canvas;
class Camera;

struct EngineConfig {
    int screenWidth = 540;
    int screenHeight = 960;
    float pixelScale = 1;  // device pixels per screen unit reported by the window (high-DPI)
    uint64_t seed = 1;
    std::string settingsPath;  // empty: an in-memory store that never writes
    float fixedDeltaTime = 0.02f;
};

class Engine {
public:
    explicit Engine(const EngineConfig& config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- frame loop ---
    void Tick(float deltaTime);
    void EndFrame();
    // Tick + EndFrame, for runs that draw nothing.
    void Step(float deltaTime) {
        Tick(deltaTime);
        EndFrame();
    }

    // --- time ---
    float deltaTime() const { return deltaTime_; }
    double time() const { return time_; }
    uint64_t frameCount() const { return frameCount_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // --- screen ---
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    bool IsPortrait() const { return screenWidth_ < screenHeight_; }
    float pixelScale() const { return pixelScale_; }
    // Takes effect at once; canvases re-lay and ScreenChanged is invoked.
    void SetScreenSize(int width, int height, float pixelScale = 0);
    CallbackList<> ScreenChanged;

    // --- services ---
    Log& log() { return log_; }
    Random& random() { return random_; }
    Settings& settings() { return *settings_; }
    Input& input() { return input_; }
    AudioMixer& audio() { return audio_; }
    TaskScheduler& tasks() { return tasks_; }
    Tweens& tweens() { return tweens_; }
    SceneManager& scenes() { return scenes_; }
    Platform& platform() { return *platform_; }
    // Single instances of this engine's controllers (see common/single_instance.h).
    InstanceRegistry& instances() { return instances_; }
    const InstanceRegistry& instances() const { return instances_; }
    // Plain values kept for the engine's lifetime, one per type (see engine/engine_values.h).
    EngineValues& values() { return values_; }
    void SetPlatform(std::unique_ptr<Platform> p);
    // Quitting is a request: the front end ends its loop after the frame.
    void Quit(int exitCode = 0) {
        quitRequested_ = true;
        exitCode_ = exitCode;
    }
    bool QuitRequested() const { return quitRequested_; }
    int ExitCode() const { return exitCode_; }

    // --- objects ---
    // A new root object of the loaded scene (or of the scene being built).
    GameObject& CreateObject(std::string name);
    GameObject& Instantiate(const Prefab& prefab, std::string name, GameObject* parent = nullptr);
    // Root objects, first those of the loaded scene, then those kept across loads.
    std::vector<GameObject*> RootObjects() const;
    // Finds an object by path from a root ("Ludo/Board/Region1"); nullptr when absent.
    GameObject* FindObject(std::string_view path) const;
    // Every canvas of both scenes, in drawing order.
    std::vector<Canvas*> CanvasesInDrawOrder() const;
    std::vector<Camera*> CamerasInDepthOrder() const;

    // --- change tracking for the front end ---
    // A stamp that grows whenever something visible changes (transforms, images, texts, alphas,
    // activity, canvases, cameras, screen size).
    uint64_t VisualStamp() const { return visualStamp_; }
    void MarkVisualChange() { ++visualStamp_; }
    // Game time at which the next frame is needed when nothing else happens; +inf when the loop may
    // sleep until input; time() when frames are needed continuously (a tween, an animation, a
    // polling task, sound playing, a scene loading).
    double NextDueTime() const;
    // As NextDueTime, except that a playing sound alone does not make a frame due: while nothing else
    // moves, the front end may feed the sound device in steps longer than a frame.
    double NextDueTimeBesidesSound() const;
    // Components that animate by themselves call this every frame they need another frame.
    void RequestFrame() { frameRequested_ = true; }

    // Internal: lifecycle bookkeeping used by GameObject and Component.
    enum FrameCall { kCallUpdate = 0, kCallLate = 1, kCallFixed = 2 };
    void RegisterEnabled(Component& c);
    void UnregisterEnabled(Component& c);
    void QueueDestroy(GameObject& obj);
    void QueueDestroy(Component& c);
    bool IsBuildingScene() const { return building_; }
    void AddDelayedCall(Component& owner, std::string name, double delay, double interval,
                        std::function<void()> fn);
    void CancelDelayedCalls(const Component& owner, std::string_view name, bool all);
    bool HasDelayedCall(const Component& owner, std::string_view name) const;
    void StopOwnedTasks(Component& c) { tasks_.StopAllOf(&c); }

private:
    friend class SceneManager;
    friend class GameObject;
    struct DelayedCall {
        std::shared_ptr<Liveness> live;
        const Component* owner;
        std::string name;
        double due;
        double interval;  // < 0: once
        uint64_t addedFrame;
        std::function<void()> fn;
        bool cancelled = false;
    };
    double NextDue(bool countSound) const;
    void RunDelayedCalls();
    void DispatchInput();
    void RunUpdates();
    void ProcessDestroyQueue();
    // Scene loading (called by SceneManager at the end of a frame).
    void UnloadScene();
    void ActivateBuiltObjects(std::vector<GameObject*> roots);
    void AwakeTree(GameObject& obj);
    void DisableTree(GameObject& obj);
    void EnableTree(GameObject& obj);
    std::vector<std::unique_ptr<GameObject>>& SceneRoots(int slot) {
        return slot == 0 ? sceneRoots_ : keptRoots_;
    }

    Log log_;
    Random random_;
    std::unique_ptr<Settings> settings_;
    Input input_;
    AudioMixer audio_;
    TaskScheduler tasks_;
    Tweens tweens_;
    SceneManager scenes_;
    std::unique_ptr<Platform> platform_;
    InstanceRegistry instances_;
    EngineValues values_;

    std::vector<std::unique_ptr<GameObject>> sceneRoots_;
    std::vector<std::unique_ptr<GameObject>> keptRoots_;
    // Enabled components per frame call (update, late update, fixed update); null slots are compacted.
    std::vector<Component*> frameLists_[3];
    size_t frameNulls_[3] = {0, 0, 0};
    std::vector<Component*> pendingStart_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<DelayedCall> delayed_;

    float deltaTime_ = 0;
    double time_ = 0;
    uint64_t frameCount_ = 0;
    float fixedDeltaTime_;
    double fixedAccumulator_ = 0;
    int targetFrameRate_ = 60;
    int screenWidth_;
    int screenHeight_;
    float pixelScale_;
    uint64_t visualStamp_ = 1;
    bool frameRequested_ = false;
    bool building_ = false;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    bool inUpdate_ = false;
};

}  // namespace engine
