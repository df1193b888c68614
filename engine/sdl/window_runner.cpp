#include "engine/sdl/window_runner.h"

#include <SDL.h>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>

#include "engine/engine.h"
#include "engine/frame_stats.h"
#include "engine/sdl/audio_output.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/process_clock.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/sdl_platform.h"

namespace engine::sdl {

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kHeadlessStep = 1.f / 60.f;
constexpr double kMaxBusyDelta = 0.1;
// The longest game step of one tick while busy: a sped-up window (--time-scale) runs several ticks per
// drawn frame, so waits of a frame or a few hundredths of a second keep their length in game time.
constexpr double kMaxGameStep = 0.05;
// While only a sound plays and nothing moves, the device is fed in steps this long instead of every
// frame; the audio queue's lead covers the gap.
constexpr double kSoundOnlyStep = 0.035;
constexpr int kQuietFramesBeforeSoundSteps = 3;
// A pause long enough to hand free memory back to the system in (it takes a millisecond or two).
constexpr auto kTrimPause = std::chrono::milliseconds(50);
// A still screen this long has drawn all its lines: their fonts go until a line needs them again.
constexpr auto kFontPause = std::chrono::seconds(1);
// Room enough before a frame is due to hand back what was freed since the last time, if it is much.
constexpr auto kTrimRoom = std::chrono::milliseconds(6);
// Freed since the last time (within a scene too), this much is handed back in such room.
constexpr size_t kTrimAfterFreeing = size_t{512} << 10;

double MillisecondsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Screenshots still to take, earliest first.
class ScreenshotQueue {
public:
    explicit ScreenshotQueue(std::vector<std::pair<std::string, double>> shots) : shots_(std::move(shots)) {
        std::stable_sort(shots_.begin(), shots_.end(), [](auto& a, auto& b) { return a.second < b.second; });
    }
    bool Empty() const { return next_ >= shots_.size(); }
    bool Due(double time) const { return !Empty() && time + 1e-9 >= shots_[next_].second; }
    double NextTime() const {
        return Empty() ? std::numeric_limits<double>::infinity() : shots_[next_].second;
    }
    // Saves every screenshot due at `time` from what the renderer shows now.
    void Take(Engine& engine, SDL_Renderer* renderer) {
        if (!Due(engine.time())) return;
        int w = 0, h = 0;
        const std::vector<uint32_t> pixels = ReadPixels(renderer, w, h);
        while (Due(engine.time())) {
            const std::string& file = shots_[next_++].first;
            std::string error;
            if (WritePng(file, pixels, w, h, error))
                engine.log().Info("screenshot " + file + " at " + std::to_string(engine.time()) + " s");
            else {
                engine.log().Error("cannot write screenshot " + file + ": " + error);
                failed_ = true;
            }
        }
    }
    bool Failed() const { return failed_; }

private:
    std::vector<std::pair<std::string, double>> shots_;
    size_t next_ = 0;
    bool failed_ = false;
};

// A run whose screenshot went missing did not do its job.
int ExitStatus(Engine& engine, const ScreenshotQueue& shots) {
    return engine.ExitCode() == 0 && shots.Failed() ? 1 : engine.ExitCode();
}

// --- headless --------------------------------------------------------------------------------------

int RunOffscreen(Engine& engine, const WindowOptions& opt) {
    ScreenshotQueue shots(opt.screenshots);
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<Renderer> renderer;
    const auto start = Clock::now();
    FrameStats stats;
    while (!engine.QuitRequested()) {
        const auto t0 = Clock::now();
        engine.Tick(kHeadlessStep);
        auto t1 = Clock::now(), t2 = t1;
        const bool drawn = shots.Due(engine.time());
        if (drawn) {
            if (!target || target->width() != engine.screenWidth() ||
                target->height() != engine.screenHeight()) {
                renderer.reset();
                target = std::make_unique<OffscreenTarget>(engine.screenWidth(), engine.screenHeight());
                if (target->Ok()) renderer = std::make_unique<Renderer>(target->renderer());
            }
            if (renderer) {
                t1 = Clock::now();
                renderer->Draw(engine);
                t2 = Clock::now();
                shots.Take(engine, target->renderer());
                renderer->UseIdleTime();
            } else {
                engine.log().Error(std::string("offscreen drawing is not available: ") + SDL_GetError());
                return 1;
            }
        }
        const auto t3 = Clock::now();
        engine.EndFrame();
        if (opt.frameStats)
            stats.Record(engine, MillisecondsBetween(t0, t1) + MillisecondsBetween(t3, Clock::now()),
                         MillisecondsBetween(t1, t2), 0, drawn);
        if (opt.quitAfter >= 0 && engine.time() + 1e-9 >= opt.quitAfter) break;
        if (opt.quitAfter < 0 && opt.quitAfterLastScreenshot && !opt.screenshots.empty() && shots.Empty())
            break;
        if (opt.timeScale > 0)
            std::this_thread::sleep_until(start +
                                          std::chrono::duration<double>(engine.time() / opt.timeScale));
    }
    if (opt.frameStats) stats.Publish(engine);
    return ExitStatus(engine, shots);
}

// --- window ----------------------------------------------------------------------------------------

bool IsCpuRasterizer(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name) return false;
    if (std::strcmp(info.name, "software") == 0) return true;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const auto* name = reinterpret_cast<const char*>(getString(0x1F01 /* GL_RENDERER */));
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
                    std::strstr(name, "Software Rasterizer"));
}

// On a machine without a GPU, SDL's own software renderer beats OpenGL through a CPU rasterizer.
SDL_Renderer* CreateRenderer(SDL_Window* window, const std::string& choice) {
    bool software = choice == "software";
    if (choice == "auto") {
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool x11 = driver && std::strcmp(driver, "x11") == 0;
        // SDL falls back to a windowless driver when no display opens.
        const bool windowless =
            driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
        if ((x11 && access("/dev/dri", F_OK) != 0) || windowless) software = true;
    }
    SDL_Renderer* r = nullptr;
    if (!software) {
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (r && choice == "auto" && IsCpuRasterizer(r)) {
            SDL_DestroyRenderer(r);
            r = nullptr;
        }
    }
    if (!r) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return r;
}

const char* const kNoDisplay =
    "no display to open a window on: set DISPLAY, or let a built-in player play a match without a window: "
    "tavrelle --headless --time-scale 0 --autoplay ludo-vs-4";

bool NoDisplayAtAll() {
    auto unset = [](const char* name) {
        const char* v = SDL_getenv(name);
        return !v || !*v;
    };
    return unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY");
}

// The window's icon, from the application's own drawing (premultiplied ARGB, as all our bitmaps).
void SetIcon(SDL_Window* window, const Bitmap& icon) {
    if (icon.width <= 0 || icon.height <= 0) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, icon.width, icon.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    for (int y = 0; y < icon.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < icon.width; ++x) {
            const uint32_t p = icon.At(x, y), a = p >> 24;
            auto un = [a](uint32_t c) { return a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0; };
            row[x] = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
        }
    }
    SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
}

class WindowLoop {
public:
    WindowLoop(Engine& engine, const WindowOptions& opt)
        : engine_(engine), opt_(opt), shots_(opt.screenshots), clock_(opt.clock) {
        // One line per drawn frame, for finding which frames are slow and why.
        if (const char* path = std::getenv("TAVRELLE_FRAME_TRACE"); path && *path) {
            trace_ = std::fopen(path, "w");
            if (trace_)
                std::fputs("time scene update_ms draw_ms present_ms calls run damaged_px blurred idle_ms\n",
                           trace_);
        }
    }
    ~WindowLoop() {
        if (trace_) std::fclose(trace_);
        renderer_.reset();
        if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
        if (window_) SDL_DestroyWindow(window_);
        audio_.reset();
        SDL_Quit();
    }

    int Run() {
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        if (!opt_.headless && NoDisplayAtAll()) {
            // Asking SDL would only add the display libraries' own complaints to ours.
            engine_.log().Error(kNoDisplay);
            return 1;
        }
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            engine_.log().Error(std::string("cannot open a window: ") + SDL_GetError());
            return 1;
        }
        int width = opt_.width, height = opt_.height;
        FitWindowSize(width, height, 1);
        window_ = SDL_CreateWindow(opt_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            engine_.log().Error(std::string("cannot open a window: ") + SDL_GetError());
            return 1;
        }
        SDL_SetWindowMinimumSize(window_, kMinWindowSide, kMinWindowSide);
        if (opt_.icon) SetIcon(window_, *opt_.icon);
        sdlRenderer_ = CreateRenderer(window_, opt_.renderer);
        if (!sdlRenderer_) {
            engine_.log().Error(std::string("no renderer for the window: ") + SDL_GetError());
            return 1;
        }
        const char* video = SDL_GetCurrentVideoDriver();
        const bool windowless =
            video && (std::strcmp(video, "offscreen") == 0 || std::strcmp(video, "dummy") == 0);
        if (windowless && !SDL_getenv("SDL_VIDEODRIVER")) {
            // SDL found no display and fell back to drawing nowhere: a game nobody sees would run forever.
            engine_.log().Error(kNoDisplay);
            return 1;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdlRenderer_, &info);
        engine_.log().Info(std::string("renderer: ") + (info.name ? info.name : "?") + " on " +
                           (video ? video : "?"));
        renderer_ = std::make_unique<Renderer>(sdlRenderer_);
        softwareWindow_ = info.name && std::strcmp(info.name, "software") == 0;
        SDL_StopTextInput();
        engine_.SetPlatform(std::make_unique<SdlPlatform>());

        audio_ = std::make_unique<AudioOutput>();
        int dw = 0, dh = 0;
        float scale = 1;
        DrawableSize(dw, dh, scale);
        engine_.SetScreenSize(dw, dh, scale);
        return Loop();
    }

private:
    void DrawableSize(int& dw, int& dh, float& scale) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (SDL_GetRendererOutputSize(sdlRenderer_, &dw, &dh) != 0 || dw <= 0 || dh <= 0) {
            dw = ww;
            dh = wh;
        }
        scale = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.f;
        pointerScale_ = scale;
    }

    // Window managers honour the minimum size, but nothing stops a window without one (or a client that
    // resizes it) going far past what the renderer can hold: put it back within the limits.
    void KeepWindowInLimits() {
        if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (SDL_GetRendererOutputSize(sdlRenderer_, &dw, &dh) != 0 || dw <= 0 || ww <= 0) dw = ww;
        const float scale = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.f;
        int fw = ww, fh = wh;
        FitWindowSize(fw, fh, scale);
        if (fw != ww || fh != wh) {
            engine_.log().Info("window " + std::to_string(ww) + "x" + std::to_string(wh) + " kept to " +
                               std::to_string(fw) + "x" + std::to_string(fh));
            SDL_SetWindowSize(window_, fw, fh);
        }
    }

    Clock::time_point Now() const { return clock_ ? clock_->Now() : Clock::now(); }

    double TimeScale() const { return opt_.timeScale > 0 ? opt_.timeScale : 1.0; }

    Clock::duration FrameInterval() const {
        const int fps = engine_.targetFrameRate() > 0 ? engine_.targetFrameRate() : 60;
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    }

    // When the next frame must run; Clock::time_point::max() when only input can bring one.
    Clock::time_point Deadline(bool& idle) const {
        const Clock::time_point soonest = lastTick_ + FrameInterval();
        idle = false;
        if (forceDraw_ || engine_.VisualStamp() != drawnStamp_) return soonest;
        const double now = engine_.time();
        double due = engine_.NextDueTime();
        due = std::min(due, shots_.NextTime());
        if (opt_.quitAfter >= 0) due = std::min(due, opt_.quitAfter);
        if (due <= now) {
            if (quietFrames_ < kQuietFramesBeforeSoundSteps || !engine_.audio().AnyPlaying()) return soonest;
            const double other = engine_.NextDueTimeBesidesSound();
            if (other <= now) return soonest;
            const double step = std::min(kSoundOnlyStep, (other - now) / TimeScale());
            return std::max(soonest, lastTick_ + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(step)));
        }
        idle = true;
        if (!std::isfinite(due)) return Clock::time_point::max();
        const auto wait = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>((due - now) / TimeScale()));
        return std::max(soonest, lastTick_ + wait);
    }

    int Loop() {
        // As if a frame had just ended: the first one runs at once, with a whole frame's time.
        lastTick_ = Now() - FrameInterval();
        while (!quit_) {
            bool idle = false;
            bool sleptIdle = false;
            while (!quit_) {
                SDL_Event ev;
                while (SDL_PollEvent(&ev)) Handle(ev);
                if (quit_) break;
                const Clock::time_point deadline = Deadline(idle);
                sleptIdle = sleptIdle || idle;
                Clock::time_point now = Now();
                if (now >= deadline) break;
                if (deadline - now > kTrimRoom) {
                    ReturnFreeMemory(idle && deadline - now > kTrimPause,
                                     idle && deadline - now > kFontPause);
                    now = Now();
                }
                if (clock_) {
                    if (deadline == Clock::time_point::max()) {
                        engine_.log().Error("the window loop's own clock has nothing left to wait for");
                        engine_.Quit(1);
                        quit_ = true;
                        break;
                    }
                    clock_->Sleep(deadline - now);
                    continue;
                }
                int timeout = -1;
                if (deadline != Clock::time_point::max()) {
                    const auto ms =
                        std::chrono::duration_cast<std::chrono::microseconds>(deadline - now).count();
                    timeout = static_cast<int>(std::min<long long>((ms + 999) / 1000, 1 << 30));
                }
                if (timeout < 0 ? SDL_WaitEvent(&ev) : SDL_WaitEventTimeout(&ev, timeout))
                    Handle(ev);
                else if (timeout < 0)
                    SDL_Delay(10);  // the event queue failed: do not spin on it
            }
            if (quit_) break;
            const Clock::time_point now = Now();
            double dt = std::chrono::duration<double>(now - lastTick_).count();
            // A wait chosen because nothing was due is game time too; a stall while busy is not.
            if (!sleptIdle) dt = std::min(dt, kMaxBusyDelta);
            lastTick_ = now;
            const Clock::time_point workStart = Clock::now();
            double gameDt = dt * TimeScale();
            // After an idle sleep nothing was due in between, so one step covers it; a busy sped-up
            // frame is split so the game sees the same steps it would at normal speed.
            if (!sleptIdle && gameDt > kMaxGameStep) {
                const int steps = static_cast<int>(std::ceil(gameDt / kMaxGameStep));
                const double sub = gameDt / steps;
                for (int i = 1; i < steps && !quit_ && !engine_.QuitRequested(); ++i) {
                    engine_.Tick(static_cast<float>(sub));
                    engine_.EndFrame();
                }
                gameDt = sub;
            }
            Frame(static_cast<float>(gameDt), workStart);
            // Work the frame put off until it was shown, done while the next one is not yet due.
            const auto idleStart = Clock::now();
            renderer_->UseIdleTime();
            idleMs_ = MillisecondsBetween(idleStart, Clock::now());
        }
        if (opt_.frameStats) stats_.Publish(engine_);
        if (renderer_) LogTexturePeak(*renderer_);
        return ExitStatus(engine_, shots_);
    }

    // Where the texture memory went at its peak, for the memory measurements.
    void LogTexturePeak(const Renderer& r) {
        const Renderer::TextureBytes& b = r.PeakTextureBytes();
        auto mib = [](size_t bytes) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(bytes) / (1 << 20));
            return std::string(buf);
        };
        std::string line = "textures at the peak: " + mib(b.Total()) + " MiB (sprites " + mib(b.sprites) +
                           ", tinted " + mib(b.tinted) + ", turned " + mib(b.turned) + ", under " +
                           mib(b.under) + ", blur " + mib(b.blur) + ", shades " + mib(b.shades) + ", text " +
                           mib(b.texts) + ", groups " + mib(b.groups) + "); largest:";
        for (const std::string& s : r.PeakLargestSprites()) line += " " + s + ";";
        engine_.log().Info(line);
    }

    // `workStart`: when this frame's work began (before any extra steps of a sped-up frame).
    void Frame(float dt, Clock::time_point workStart) {
        engine_.Tick(dt);
        Clock::time_point drawStart = Clock::now(), drawEnd = drawStart, presentStart = drawStart,
                          presentEnd = drawStart;
        bool drawn = false;
        const bool wantsText = engine_.input().WantsTextInput();
        if (wantsText != textInput_) {
            textInput_ = wantsText;
            if (wantsText)
                SDL_StartTextInput();
            else
                SDL_StopTextInput();
        }
        const uint64_t stamp = engine_.VisualStamp();
        quietFrames_ = stamp == drawnStamp_ && !inputSeen_ ? quietFrames_ + 1 : 0;
        inputSeen_ = false;
        if (stamp != drawnStamp_ || forceDraw_ || shots_.Due(engine_.time())) {
            drawn = true;
            drawStart = Clock::now();
            renderer_->Draw(engine_);
            drawEnd = Clock::now();
            shots_.Take(engine_, sdlRenderer_);
            presentStart = Clock::now();
            Present();
            presentEnd = Clock::now();
            drawnStamp_ = stamp;
            forceDraw_ = false;
            if (!presented_) {
                presented_ = true;
                engine_.log().Info(
                    "first frame presented after " +
                    std::to_string(static_cast<long>(std::lround(MillisecondsSinceProcessStart()))) + " ms");
            }
        }
        engine_.EndFrame();
        if (presented_ && !audioTried_) {
            // Opened after the first picture is up: the device can take a while to answer. When it is
            // missing (a server without sound) the game runs silent.
            audioTried_ = true;
            if (!audio_->Open(engine_.audio())) engine_.log().Info("no sound device: " + audio_->Error());
        }
        audio_->Pump(engine_.audio());
        if (opt_.frameStats) {
            const auto end = Clock::now();
            const double update =
                drawn ? MillisecondsBetween(workStart, drawStart) + MillisecondsBetween(presentEnd, end)
                      : MillisecondsBetween(workStart, end);
            stats_.Record(engine_, update, MillisecondsBetween(drawStart, drawEnd),
                          MillisecondsBetween(presentStart, presentEnd), drawn);
        }
        if (trace_ && drawn) {
            const auto end = Clock::now();
            const Renderer::DrawCounts& n = renderer_->LastDrawCounts();
            std::string scene = engine_.scenes().ActiveSceneName();
            std::replace(scene.begin(), scene.end(), ' ', '_');
            std::fprintf(trace_, "%.3f %s %.2f %.2f %.2f %zu %zu %ld %d %.2f\n", engine_.time(),
                         scene.empty() ? "-" : scene.c_str(),
                         MillisecondsBetween(workStart, drawStart) + MillisecondsBetween(presentEnd, end),
                         MillisecondsBetween(drawStart, drawEnd),
                         MillisecondsBetween(presentStart, presentEnd), n.noted, n.run, n.damaged,
                         n.blurred ? 1 : 0, idleMs_);
        }
        if (engine_.QuitRequested()) quit_ = true;
        if (opt_.quitAfter >= 0 && engine_.time() + 1e-9 >= opt_.quitAfter) quit_ = true;
    }

    // Start-up drawing on several threads and every scene load free far more than they keep; the
    // allocator holds such memory for reuse (per thread, for the drawing threads). Handed back to the
    // system during the first long enough pause after each, it stops counting as resident. So are the
    // fonts closed in a long pause, which leave holes all over the heap, and whatever a screen let go of
    // within a scene once it adds up, which a busy screen gives no long pause for (the view left and
    // the popup closed as a match begins: about 1 MB at 540x960; a trim takes well under a millisecond).
    void ReturnFreeMemory(bool longPause, bool closeFonts) {
        const bool fontsClosed = closeFonts && renderer_ && renderer_->texts().CloseFontsUnusedFor(0) > 0;
        const int loads = engine_.scenes().LoadCount();
        if (!presented_) return;
        const size_t free = FreeHeapBytes();
        // Memory taken again since the last trim no longer counts as freed.
        freeAfterTrim_ = std::min(freeAfterTrim_, free);
        const bool freedMuch = free >= freeAfterTrim_ + kTrimAfterFreeing;
        if (!freedMuch && !(longPause && (loads != trimmedAtLoad_ || fontsClosed))) return;
        trimmedAtLoad_ = loads;
#ifdef __GLIBC__
        malloc_trim(0);
#endif
        freeAfterTrim_ = FreeHeapBytes();
    }

    // Bytes the allocator holds free in its heaps, for its own reuse (0 where it cannot tell).
    static size_t FreeHeapBytes() {
#ifdef __GLIBC__
        return mallinfo2().fordblks;
#else
        return 0;
#endif
    }

    void Present() {
        const std::vector<SDL_Rect>& damage = renderer_->Damage();
        if (!softwareWindow_) {
            // A GPU presents the whole frame for next to nothing; its back buffer is not kept anyway.
            if (!damage.empty()) SDL_RenderPresent(sdlRenderer_);
            return;
        }
        // The software renderer draws into the window's own surface, which keeps the last frame: only
        // the rectangles that changed go to the display, rather than the whole window every frame.
        if (damage.empty()) return;
        SDL_RenderFlush(sdlRenderer_);
        if (SDL_UpdateWindowSurfaceRects(window_, damage.data(), static_cast<int>(damage.size())) != 0)
            SDL_RenderPresent(sdlRenderer_);
    }

    void Handle(const SDL_Event& ev) {
        Input& in = engine_.input();
        const bool hadInput = in.HasQueued();
        switch (ev.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    ev.window.event == SDL_WINDOWEVENT_RESIZED) {
                    KeepWindowInLimits();
                    int dw = 0, dh = 0;
                    float scale = 1;
                    DrawableSize(dw, dh, scale);
                    in.Resize(dw, dh, scale);
                    forceDraw_ = true;
                    renderer_->Invalidate();
                } else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    forceDraw_ = true;
                    renderer_->Invalidate();
                }
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode k = ev.key.keysym.sym;
                if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
                    if (!ev.key.repeat) in.BackKey();
                } else if (k == SDLK_F11) {
                    if (!ev.key.repeat) {
                        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    }
                } else if (k == SDLK_BACKSPACE) {
                    in.Key(KeyCode::Backspace);
                } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
                    in.Key(KeyCode::Enter);
                } else if (k == SDLK_LEFT) {
                    in.Key(KeyCode::Left);
                } else if (k == SDLK_RIGHT) {
                    in.Key(KeyCode::Right);
                } else if (k == SDLK_HOME) {
                    in.Key(KeyCode::Home);
                } else if (k == SDLK_END) {
                    in.Key(KeyCode::End);
                } else if (k == SDLK_DELETE) {
                    in.Key(KeyCode::Delete);
                }
                break;
            }
            case SDL_TEXTINPUT:
                in.Text(ev.text.text);
                break;
            // The mouse and the first finger are one pointer; SDL's mouse events made from touches
            // would press twice.
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT && !finger_) {
                    mouseDown_ = true;
                    in.PointerDown(MousePoint(ev.button.x, ev.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT &&
                    mouseDown_) {
                    mouseDown_ = false;
                    in.PointerUp(MousePoint(ev.button.x, ev.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Hovering changes nothing in the game: only a held button moves the pointer.
                if (ev.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
                    in.PointerMove(MousePoint(ev.motion.x, ev.motion.y));
                break;
            case SDL_FINGERDOWN:
                if (!finger_ && !mouseDown_) {
                    finger_ = true;
                    fingerId_ = ev.tfinger.fingerId;
                    in.PointerDown(FingerPoint(ev.tfinger.x, ev.tfinger.y));
                }
                break;
            case SDL_FINGERMOTION:
                if (finger_ && ev.tfinger.fingerId == fingerId_)
                    in.PointerMove(FingerPoint(ev.tfinger.x, ev.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (finger_ && ev.tfinger.fingerId == fingerId_) {
                    finger_ = false;
                    in.PointerUp(FingerPoint(ev.tfinger.x, ev.tfinger.y));
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // Textures may be gone: start the renderer's caches afresh.
                renderer_ = std::make_unique<Renderer>(sdlRenderer_);
                forceDraw_ = true;
                break;
            default:
                break;
        }
        if (in.HasQueued() && !hadInput) inputSeen_ = true;
    }

    Vec2 MousePoint(int x, int y) const { return {x * pointerScale_, y * pointerScale_}; }
    Vec2 FingerPoint(float x, float y) const {
        return {x * static_cast<float>(engine_.screenWidth()),
                y * static_cast<float>(engine_.screenHeight())};
    }

    Engine& engine_;
    const WindowOptions& opt_;
    ScreenshotQueue shots_;
    FrameStats stats_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioOutput> audio_;
    std::FILE* trace_ = nullptr;
    double idleMs_ = 0;  // the work the last frame put off, done after it (for the trace)
    LoopClock* clock_;
    Clock::time_point lastTick_;
    uint64_t drawnStamp_ = 0;
    bool forceDraw_ = true;
    bool softwareWindow_ = false;  // a software renderer drawing into the window's surface
    int trimmedAtLoad_ = -1;       // the scene load count at the last ReturnFreeMemory
    size_t freeAfterTrim_ = 0;     // FreeHeapBytes after it, or less since
    bool presented_ = false;
    bool audioTried_ = false;
    bool inputSeen_ = false;
    int quietFrames_ = 0;  // frames in a row that changed nothing visible
    bool quit_ = false;
    bool textInput_ = false;
    bool mouseDown_ = false;
    bool finger_ = false;
    SDL_FingerID fingerId_ = 0;
    float pointerScale_ = 1;
};

}  // namespace

void FitWindowSize(int& width, int& height, float scale) {
    if (!(scale > 0)) scale = 1;
    double w = std::max(width, kMinWindowSide), h = std::max(height, kMinWindowSide);
    // Shrink in proportion, so the window keeps its shape (and its orientation).
    double f = std::min({1.0, kMaxScreenSide / (w * scale), kMaxScreenSide / (h * scale)});
    f = std::min(f, std::sqrt(static_cast<double>(kMaxScreenPixels) / (w * scale * h * scale)));
    width = std::max(kMinWindowSide, static_cast<int>(std::floor(w * f)));
    height = std::max(kMinWindowSide, static_cast<int>(std::floor(h * f)));
}

int Run(Engine& engine, const WindowOptions& options) {
    if (options.headless) return RunOffscreen(engine, options);
    WindowLoop loop(engine, options);
    return loop.Run();
}

}  // namespace engine::sdl
