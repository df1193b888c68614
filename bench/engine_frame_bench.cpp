// One engine frame with a busy scene: 2,000 active objects, 500 running tweens, 500 running frame tasks.

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/ui.h"

namespace {

struct Spinner : engine::Component {};

engine::Task Loop(int* counter) {
    for (;;) {
        ++*counter;
        co_await engine::WaitNextFrame();
    }
}

void BM_EngineFrame(benchmark::State& state) {
    engine::Engine e;
    auto& canvasObj = e.CreateObject("Canvas");
    canvasObj.AddComponent<engine::Canvas>();
    std::vector<engine::GameObject*> objs;
    for (int i = 0; i < 2000; ++i) {
        std::string name = "o";
        name += std::to_string(i);  // (a GCC 12 -Wrestrict false positive fires on "o" + to_string)
        auto& o = canvasObj.CreateChild(std::move(name));
        o.transform().SetSizeDelta({50, 50});
        o.AddComponent<engine::Image>();
        objs.push_back(&o);
    }
    int ticks = 0;
    for (int i = 0; i < 500; ++i) {
        auto& owner = objs[i]->AddComponent<Spinner>();
        owner.StartCoroutine(Loop(&ticks));
        // Long tweens that stay running for the whole benchmark.
        e.tweens().MoveLocal(*objs[1000 + i], {static_cast<float>(i), 100.f, 0.f}, 1e9f);
    }
    for (auto _ : state) e.Step(1.f / 60.f);
    benchmark::DoNotOptimize(ticks);
    state.counters["tasks"] = static_cast<double>(e.tasks().RunningCount());
    state.counters["tweens"] = static_cast<double>(e.tweens().ActiveCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
