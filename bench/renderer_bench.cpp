// The software renderer at 1080x1920 over the Ludo welcome screen: a whole frame, a frame with one small
// change (only the damage is redrawn), and what the blur behind a dialog costs: the frame that switches
// it on (draw below, read back, blur, upload), a frame while it is shown, and the blur of the pixels
// alone.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/application.h"
#include "engine/headless/harness.h"
#include "engine/sdl/blur.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/renderer.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// The welcome screen with a dialog canvas on top whose blur starts off.
struct Scene {
    engine::Harness h{{.width = kWidth, .height = kHeight, .setup = app::RegisterScenes}};
    engine::sdl::OffscreenTarget target{kWidth, kHeight};
    std::unique_ptr<engine::sdl::Renderer> renderer;
    engine::Canvas* dialog = nullptr;

    Scene() {
        h.engine().log().SetEcho(false);
        h.LoadScene("Ludo 1");
        h.RunSeconds(1);
        engine::GameObject& obj = h.engine().CreateObject("Dialog");
        dialog = &obj.AddComponent<engine::Canvas>();
        dialog->sortOrder = 1000;
        engine::GameObject& panel = obj.CreateChild("Panel");
        panel.transform().SetSizeDelta({800, 600});
        panel.AddComponent<engine::Image>().SetColor(engine::Color(0.95f, 0.93f, 0.88f));
        h.Frame();
        renderer = std::make_unique<engine::sdl::Renderer>(target.renderer());
        renderer->Draw(h.engine());  // sprites uploaded before timing
    }
};

void BM_WholeFrame(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        s.renderer->Invalidate();
        s.renderer->Draw(s.h.engine());
    }
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond);

// The same on a surface of the format an X11 window's surface has (no alpha channel).
void BM_WholeFrameOnAWindowSurface(benchmark::State& state) {
    Scene s;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        engine::sdl::Renderer r(sdl);
        for (auto _ : state) {
            r.Invalidate();
            r.Draw(s.h.engine());
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_WholeFrameOnAWindowSurface)->Unit(benchmark::kMillisecond);

void BM_FrameWithASmallChange(benchmark::State& state) {
    Scene s;
    auto& panel = *s.dialog->gameObject().Find("Panel");
    panel.transform().SetSizeDelta({60, 60});
    float x = 0;
    for (auto _ : state) {
        x = x > 300 ? 0 : x + 7;
        panel.transform().SetAnchoredPosition({x, 0});
        s.renderer->Draw(s.h.engine());
    }
}
BENCHMARK(BM_FrameWithASmallChange)->Unit(benchmark::kMillisecond);

void BM_BlurSwitchOnFrame(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        s.dialog->SetBlurBehind(false);
        s.dialog->SetBlurBehind(true);
        s.renderer->Draw(s.h.engine());
    }
    state.counters["pictures"] = static_cast<double>(s.renderer->BlurPicturesMade());
}
BENCHMARK(BM_BlurSwitchOnFrame)->Unit(benchmark::kMillisecond);

void BM_FrameWhileBlurShown(benchmark::State& state) {
    Scene s;
    s.dialog->SetBlurBehind(true);
    s.renderer->Draw(s.h.engine());
    for (auto _ : state) s.renderer->Draw(s.h.engine());
    state.counters["pictures"] = static_cast<double>(s.renderer->BlurPicturesMade());
}
BENCHMARK(BM_FrameWhileBlurShown)->Unit(benchmark::kMillisecond);

void BM_BlurPixelsOnly(benchmark::State& state) {
    std::vector<uint32_t> in(static_cast<size_t>(kWidth) * kHeight), out(in.size());
    for (size_t i = 0; i < in.size(); ++i) in[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    for (auto _ : state) {
        engine::sdl::BlurPicture(in.data(), kWidth, kWidth, kHeight, out.data(), kWidth);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_BlurPixelsOnly)->Unit(benchmark::kMillisecond);

}  // namespace
