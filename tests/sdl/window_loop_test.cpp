// The window loop on SDL's offscreen video driver: frames only when something is due, the frame
// rate cap while animating, quitting and screenshots. The loop runs on a clock of the test's own, so
// the frames it chooses to run do not depend on how busy the machine is.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/sdl/loop_clock.h"
#include "engine/sdl/window_runner.h"
#include "engine/ui.h"

namespace {

// Asks for a frame on every update while `busy`.
class Spinner : public engine::Component {
public:
    bool busy = true;
    void Update() override {
        if (busy) engine().RequestFrame();
    }
};

class WindowLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        options.clock = &clock;
    }
    // Seconds the loop spent asleep on the test's clock.
    double Slept() const { return std::chrono::duration<double>(clock.Now() - start).count(); }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
    void Build(std::function<void(engine::Engine&)> build) {
        e.scenes().Register({"Test", 0, std::move(build)});
        e.scenes().LoadScene("Test");
        e.scenes().EndOfFrame();
    }
    engine::Engine e;
    engine::sdl::ManualLoopClock clock;
    const engine::sdl::LoopClock::TimePoint start = clock.Now();
    engine::sdl::WindowOptions options;
};

TEST_F(WindowLoopTest, AStaticScreenRunsOnlyTheFramesThatAreDue) {
    Build([](engine::Engine& en) {
        engine::GameObject& root = en.CreateObject("Canvas");
        root.AddComponent<engine::Canvas>();
        auto& img = root.CreateChild("Box").AddComponent<engine::Image>();
        // One change, half a game second in: the loop sleeps until then and draws it.
        img.Invoke("Paint", 0.5f, [&img] { img.SetColor(engine::Color(1, 0, 0)); });
    });
    options.timeScale = 2;  // a game second passes in half a second: 30 frames if the loop spun
    options.quitAfter = 1.0;
    // A name of this process's own: another copy of the suite may run this test at the same time.
    const std::string shot = (std::filesystem::temp_directory_path() /
                              ("tavrelle_loop_shot-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    std::filesystem::remove(shot);
    options.screenshots = {{shot, 0.8}};
    ASSERT_EQ(engine::sdl::Run(e, options), 0);
    EXPECT_GE(e.time(), 1.0);
    EXPECT_NEAR(Slept(), 0.5, 0.02) << "a game second at double speed";
    // Start-up, the delayed call, the screenshot and the quit time: a handful of frames.
    EXPECT_LE(e.frameCount(), 8u);
    EXPECT_TRUE(e.log().ContainsFragment("first frame presented after"));
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove(shot);
}

TEST_F(WindowLoopTest, AnAnimatingScreenIsCappedAtTheTargetFrameRate) {
    Build([](engine::Engine& en) { en.CreateObject("Spinner").AddComponent<Spinner>(); });
    options.quitAfter = 0.5;
    ASSERT_EQ(engine::sdl::Run(e, options), 0);
    // 60 frames a second, however fast the machine is.
    EXPECT_LE(e.frameCount(), 31u);
    EXPECT_GE(e.frameCount(), 29u);
}

TEST_F(WindowLoopTest, WhileOnlyASoundPlaysTheDeviceIsFedInLongerSteps) {
    Build([](engine::Engine& en) {
        auto& src = en.CreateObject("Music").AddComponent<engine::AudioSource>();
        src.clip = std::make_shared<const engine::AudioClip>("hum", std::vector<float>(44100 * 2, 0.1f));
        src.SetLoop(true);
        src.Play();
    });
    options.quitAfter = 0.7;
    ASSERT_EQ(engine::sdl::Run(e, options), 0);
    // Steps of 35 ms instead of 60 frames a second: at most about 20 frames, not 42.
    EXPECT_LE(e.frameCount(), 28u);
    auto* src = e.FindObject("Music")->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), e.time(), 0.02) << "the sound keeps game time";
}

TEST_F(WindowLoopTest, QuittingEndsTheLoopWithTheExitCode) {
    Build([](engine::Engine& en) {
        auto& s = en.CreateObject("Spinner").AddComponent<Spinner>();
        s.Invoke("Quit", 0.1f, [&en] { en.Quit(3); });
    });
    EXPECT_EQ(engine::sdl::Run(e, options), 3);
}

// A screen that lets go of a lot while it keeps animating (a view left as a match begins) gives the
// loop no long pause; the memory still goes back to the system between frames.
class Churner : public engine::Component {
public:
    std::vector<std::unique_ptr<char[]>> blocks;
    std::unique_ptr<char[]> pin;  // keeps the freed blocks below the top of the heap
    long anonAfterFree = -1, anonLater = -1;
    void Update() override {
        engine().RequestFrame();
        const uint64_t frame = engine().frameCount();
        if (frame == 5) {
            for (int i = 0; i < 2048; ++i) {
                blocks.emplace_back(new char[4096]);
                std::memset(blocks.back().get(), 1, 4096);
            }
            pin.reset(new char[4096]);
            std::memset(pin.get(), 1, 4096);
        } else if (frame == 6) {
            blocks.clear();
            anonAfterFree = AnonymousKb();
        } else if (frame == 12) {
            anonLater = AnonymousKb();
        }
    }
    static long AnonymousKb() {
        std::ifstream in("/proc/self/smaps_rollup");
        std::string key;
        long kb = -1;
        while (in >> key) {
            if (key == "Anonymous:") {
                in >> kb;
                break;
            }
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        }
        return kb;
    }
};

TEST_F(WindowLoopTest, MemoryFreedWhileAnimatingGoesBackToTheSystemBetweenFrames) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the allocator's own free memory is glibc's";
#endif
    Churner* churner = nullptr;
    Build([&churner](engine::Engine& en) { churner = &en.CreateObject("Churner").AddComponent<Churner>(); });
    options.quitAfter = 0.5;
    ASSERT_EQ(engine::sdl::Run(e, options), 0);
    ASSERT_NE(churner, nullptr);
    ASSERT_GT(churner->anonAfterFree, 0) << "no /proc/self/smaps_rollup";
    // 8 MB freed: well over half of it is no longer resident a few frames later.
    EXPECT_LT(churner->anonLater, churner->anonAfterFree - 4096)
        << churner->anonAfterFree << " kB then " << churner->anonLater << " kB";
}

}  // namespace
