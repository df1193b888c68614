#include "common/removable_contentt.h"

#include "engine/engine.h"

namespace Games {

void RemovableContentt::Awake() {
    RemovableContentt* serving = Instance(engine());
    SingleInstance::Awake();
    if (IsTheInstance()) return;
    // A duplicate: its objects join the serving keeper's list, so leaving still removes them.
    if (serving && serving != this) {
        for (auto& obj : remoavableList)
            if (obj) serving->remoavableList.push_back(obj);
    }
    remoavableList.clear();
}

void RemovableContentt::RemoveList() {
    for (auto& obj : remoavableList)
        if (engine::GameObject* o = obj.Get()) o->Destroy();
    remoavableList.clear();
    gameObject().Destroy();
}

}  // namespace Games
