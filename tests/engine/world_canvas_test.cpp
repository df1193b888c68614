// A world-space canvas: its elements are laid out in world units and seen through its camera, however
// the camera moves or the screen changes; and the engine's per-type values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/harness.h"
#include "engine/ui.h"

namespace {

using engine::Vec2;
using engine::Vec3;

struct Probe : engine::Component {
    int taps = 0;
    uint32_t PointerEvents() const override { return engine::kPointerClick; }
    void OnPointerClick(const engine::PointerEvent&) override { ++taps; }
};

TEST(WorldCanvas, ElementsStayInWorldUnitsThroughTheCamera) {
    engine::Harness h;
    engine::Engine& e = h.engine();
    auto& camObj = e.CreateObject("Camera");
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.SetOrthographicSize(10);
    auto& canvasObj = e.CreateObject("World");
    auto& canvas = canvasObj.AddComponent<engine::Canvas>();
    canvas.worldCamera = engine::Ref<engine::Camera>(cam);
    canvas.SetWorldSpace(true);
    auto& card = canvasObj.CreateChild("Card");
    card.transform().SetSizeDelta({1.5f, 2.f});
    card.transform().SetPosition({3, -4, 0});
    card.AddComponent<engine::Image>();
    auto& probe = card.AddComponent<Probe>();
    h.Frame();

    for (auto [w, hgt, camY] :
         {std::tuple{540, 960, 0.f}, std::tuple{960, 540, -5.f}, std::tuple{1080, 1920, 2.f}}) {
        e.SetScreenSize(w, hgt);
        camObj.transform().SetPosition({0, camY, 0});
        h.Frame();
        EXPECT_EQ(canvasObj.transform().localScale(), (Vec3{1, 1, 1}));
        EXPECT_EQ(card.transform().position(), (Vec3{3, -4, 0}));
        EXPECT_NEAR(card.transform().lossyScale().x, 1.f, 1e-6f);
        // A tap on the card's screen position reaches it; one beside it does not.
        const int before = probe.taps;
        const Vec2 at = cam.WorldToScreen({3, -4});
        h.TapScreen(at);
        EXPECT_EQ(probe.taps, before + 1) << w << "x" << hgt;
        h.TapScreen(cam.WorldToScreen({3 + 0.8f, -4}));
        EXPECT_EQ(probe.taps, before + 1) << w << "x" << hgt;
        EXPECT_EQ(canvas.ScreenToWorld(at), (Vec2{3, -4}));
    }
}

TEST(EngineValues, OnePerTypeAndPerEngine) {
    struct Counter {
        int n = 7;
    };
    engine::Engine a, b;
    EXPECT_EQ(a.values().Get<Counter>().n, 7);
    a.values().Get<Counter>().n = 3;
    Counter* first = &a.values().Get<Counter>();
    a.values().Get<int>() = 5;
    EXPECT_EQ(&a.values().Get<Counter>(), first);
    EXPECT_EQ(a.values().Get<Counter>().n, 3);
    EXPECT_EQ(b.values().Get<Counter>().n, 7);
    EXPECT_EQ(a.values().Get<int>(), 5);
}

// A value whose work leans on another (a cache's threads on a library) goes before it, also when it
// asks for that other value while being made.
std::vector<char> gValuesGone;        // destructor calls, in order
engine::EngineValues* gValuesMaking;  // the store a value being made asks

struct ValueA {
    ~ValueA() { gValuesGone.push_back('a'); }
};
struct ValueB {
    ~ValueB() { gValuesGone.push_back('b'); }
};
struct ValueC {
    ValueC() { gValuesMaking->Get<ValueA>(); }
    ~ValueC() { gValuesGone.push_back('c'); }
};

TEST(EngineValues, GoInTheReverseOrderOfFirstUse) {
    gValuesGone.clear();
    {
        engine::EngineValues v;
        gValuesMaking = &v;
        v.Get<ValueB>();
        v.Get<ValueC>();
        v.Get<ValueA>();
        v.Get<ValueB>();
    }
    EXPECT_EQ(std::string(gValuesGone.begin(), gValuesGone.end()), "cab");
}

}  // namespace
