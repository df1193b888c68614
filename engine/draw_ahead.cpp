/*
 * Keeps each engine's enabled components in a list among that engine's values, appended to on
 * enabling and erased from on disabling, which gives the order of enabling.
 */
#include "engine/draw_ahead.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

namespace {
// The engine's enabled ones.
struct DrawAheadList {
    std::vector<Ref<DrawAhead>> enabled;
};
}  // namespace

void DrawAhead::OnEnable() { engine().values().Get<DrawAheadList>().enabled.emplace_back(*this); }

void DrawAhead::OnDisable() {
    std::erase_if(engine().values().Get<DrawAheadList>().enabled,
                  [this](const Ref<DrawAhead>& r) { return !r || r.Get() == this; });
}

std::vector<DrawAhead*> DrawAhead::Enabled(Engine& engine) {
    auto& list = engine.values().Get<DrawAheadList>().enabled;
    // Dead entries go first, so no pointer handed out is null.
    std::erase_if(list, [](const Ref<DrawAhead>& r) { return !r; });
    std::vector<DrawAhead*> out;
    for (const auto& r : list) out.push_back(r.Get());
    return out;
}

}  // namespace engine
