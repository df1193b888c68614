#pragma once
// Scenes registered by name with a builder and a build index; loaded at the end of the frame in which
// the load was asked for, synchronously or asynchronously with a progress fraction.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

// Progress of an asynchronous load. Preparation (the scene's `prepare` job, such as drawing its art in
// the background) reports 0 to 0.9; the scene is built at the end of the frame in which preparation is
// complete, and then `isDone` is true and `progress` 1.
// A load replaced by a later one before its scene was built is done as well, with `superseded` set: it
// completes when the load that replaced it does, so whoever polls it never waits for ever.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool superseded = false;
};

struct SceneDefinition {
    std::string name;
    int buildIndex = 0;
    std::function<void(Engine&)> build;
    // Optional background preparation: started when a load begins, polled every frame for its progress
    // (0..1); the scene is built once it reports 1.
    std::function<std::function<float()>(Engine&)> prepare;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}
    void Register(SceneDefinition def);
    bool Exists(const std::string& name) const;
    const SceneDefinition* Find(const std::string& name) const;
    const SceneDefinition* FindByIndex(int index) const;
    // Gives a registered scene its preparation job (replacing any); false for an unknown scene.
    bool SetPreparation(const std::string& name, std::function<std::function<float()>(Engine&)> prepare);
    // Names of the registered scenes, in build-index order.
    std::vector<std::string> Names() const;

    // Replaces the loaded scene at the end of this frame. An unknown scene is logged and ignored.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    const std::string& ActiveSceneName() const { return active_; }
    int ActiveBuildIndex() const { return activeIndex_; }
    bool IsLoading() const { return pending_ != nullptr; }
    // Number of scene loads completed.
    int LoadCount() const { return loads_; }

    // Frame loop: polls an asynchronous preparation; performs a due load.
    void EndOfFrame();

private:
    struct Pending {
        const SceneDefinition* def;
        std::shared_ptr<AsyncOperation> op;
        std::function<float()> progress;
    };
    Engine& engine_;
    std::vector<SceneDefinition> scenes_;
    std::unique_ptr<Pending> pending_;
    std::vector<std::shared_ptr<AsyncOperation>> superseded_;
    std::string active_;
    int activeIndex_ = -1;
    int loads_ = 0;
};

}  // namespace engine
