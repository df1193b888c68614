/*
 * Keeps the scene definitions and carries at most one pending load to its end. LoadScene only
 * records a request. EndOfFrame waits for any preparation to report 1, then unloads the old scene,
 * builds and activates the new one, and marks the operation done. Operations replaced on the way
 * wait in superseded_ and are settled with the load that completes.
 */
#include "engine/scene_manager.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

void SceneManager::Register(SceneDefinition def) {
    // A known name is overwritten in its slot, keeping names unique. The whole definition is
    // replaced, including a `prepare` set earlier through SetPreparation.
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.name == def.name; });
    if (it != scenes_.end())
        *it = std::move(def);
    else
        scenes_.push_back(std::move(def));
}

bool SceneManager::SetPreparation(const std::string& name,
                                  std::function<std::function<float()>(Engine&)> prepare) {
    for (auto& d : scenes_)
        if (d.name == name) {
            d.prepare = std::move(prepare);
            return true;
        }
    return false;
}

bool SceneManager::Exists(const std::string& name) const { return Find(name) != nullptr; }

const SceneDefinition* SceneManager::Find(const std::string& name) const {
    for (auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<std::string> SceneManager::Names() const {
    std::vector<const SceneDefinition*> defs;
    for (const auto& d : scenes_) defs.push_back(&d);
    // Sorting pointers leaves scenes_ in registration order, and the stable sort keeps that order
    // among equal build indexes.
    std::stable_sort(defs.begin(), defs.end(), [](const SceneDefinition* a, const SceneDefinition* b) {
        return a->buildIndex < b->buildIndex;
    });
    std::vector<std::string> names;
    for (const auto* d : defs) names.push_back(d->name);
    return names;
}

// When several scenes share an index, the first registered wins.
const SceneDefinition* SceneManager::FindByIndex(int index) const {
    for (auto& s : scenes_)
        if (s.buildIndex == index) return &s;
    return nullptr;
}

bool SceneManager::LoadScene(const std::string& name) {
    const SceneDefinition* def = Find(name);
    if (!def) {
        engine_.log().Error("Scene '" + name +
                            "' couldn't be loaded because it has not been added to the build");
        return false;
    }
    // An unknown name has already returned, so it never cancels a load in progress. Asking for A
    // and then B in one frame builds only B.
    if (pending_) superseded_.push_back(pending_->op);
    pending_ = std::make_unique<Pending>(Pending{def, std::make_shared<AsyncOperation>(), nullptr});
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    const SceneDefinition* def = FindByIndex(buildIndex);
    if (!def) {
        engine_.log().Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return false;
    }
    return LoadScene(def->name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!LoadScene(name)) return nullptr;
    // Only this path starts `prepare`; after a plain LoadScene `progress` stays empty and the load
    // is due at the next EndOfFrame.
    if (pending_->def->prepare) pending_->progress = pending_->def->prepare(engine_);
    return pending_->op;
}

void SceneManager::EndOfFrame() {
    if (!pending_) return;
    if (pending_->progress) {
        const float p = std::clamp(pending_->progress(), 0.f, 1.f);
        // Half-finished preparation shows as 0.45; the last tenth is left for the build.
        pending_->op->progress = 0.9f * p;
        if (p < 1.f) return;
    }
    // Emptying pending_ first means a LoadScene call made while building becomes a new request for
    // a later EndOfFrame.
    auto job = std::move(pending_);
    // A pause belongs to the scene that asked for it.
    engine_.tasks().ResumeAll();
    engine_.UnloadScene();
    // Set before the build, so the builder already reads the new scene's name and index.
    active_ = job->def->name;
    activeIndex_ = job->def->buildIndex;
    engine_.building_ = true;
    job->def->build(engine_);
    engine_.building_ = false;
    std::vector<GameObject*> roots;
    for (auto& r : engine_.sceneRoots_) roots.push_back(r.get());
    engine_.ActivateBuiltObjects(std::move(roots));
    ++loads_;
    // Completion is published after activation, so whoever sees `isDone` finds the scene in place.
    job->op->progress = 1;
    job->op->isDone = true;
    for (auto& op : superseded_) {
        op->progress = 1;
        op->superseded = true;
        op->isDone = true;
    }
    superseded_.clear();
    engine_.log().Info("scene loaded: " + active_);
}

}  // namespace engine
