// What the game relies on from the sprite library: every name it asks for exists with the agreed size,
// draws something at any pixel scale, and can be fetched from several threads while a prefetch runs.

#include "art/sprite_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <thread>

using art::Sheet;
using art::SpriteLibrary;

namespace {

struct Expected {
    float w, h;
    float border = 0;           // nine-slice border on every side, canvas units
    float borderLeftRight = 0;  // nine-slice border on the left and right only
};

// The agreed names and natural sizes, written out independently of the registry.
std::map<std::string, Expected> ExpectedSprites() {
    std::map<std::string, Expected> e;
    const char* regions[] = {"red", "green", "blue", "yellow"};
    e["ludo_board"] = {1020, 1020};
    e["app_icon"] = {512, 512};
    e["tile"] = e["tile_star"] = {68, 68};
    for (const char* c : regions) {
        const std::string n = c;
        e["tile_safe_" + n] = e["tile_star_" + n] = e["tile_exit_" + n] = {68, 68};
        e["home_" + n] = {204, 102};
        e["yard_" + n] = {408, 408};
        e["token_" + n] = {56, 76};
        e["token_head_" + n] = {40, 40};
        e["color_swatch_" + n] = {110, 110};
    }
    e["token_ring"] = {80, 80};
    e["token_move_ring"] = {92, 50};
    e["token_move_glow"] = {92, 50};
    e["roll_glow"] = {300, 300};
    for (int i = 1; i <= 6; ++i) e["dice_" + std::to_string(i)] = {110, 110};
    for (int i = 0; i < 6; ++i) e["dice_roll_" + std::to_string(i)] = {110, 110};
    e["dice_holder"] = {150, 150};
    e["dice_holder_icon_bg"] = {60, 60};
    e["highlight_glow"] = {460, 460};
    e["turn_arrow"] = {70, 80};
    e["winner_crown"] = {150, 120};
    e["start_sign"] = {640, 220};
    e["panel"] = {800, 900, 80};
    e["panel_header"] = {640, 130, 0, 70};
    e["tint"] = e["white"] = e["disabled_zone"] = {8, 8};
    for (const char* b : {"green", "blue", "red", "yellow", "orange", "purple", "grey"})
        e[std::string("button_") + b] = {360, 130, 50};
    e["button_round"] = {130, 130};
    for (const char* b : {"green", "blue", "red", "orange", "grey"})
        e[std::string("button_round_") + b] = {130, 130};
    for (const char* i :
         {"classic", "reverse", "local",  "vs_computer", "solitaire", "settings", "music_on", "music_off",
          "share",   "rate",    "policy", "email",       "back",      "close",    "home",     "play",
          "next",    "yes",     "no",     "quit",        "undo",      "hint",     "restart",  "themes",
          "options", "menu",    "lobby",  "easy",        "hard",      "player"})
        e[std::string("icon_") + i] = {96, 96};
    e["mark_winner"] = e["mark_silver"] = e["mark_bronze"] = e["mark_loser"] = {90, 90};
    for (int i = 0; i < 8; ++i) e["confetti_" + std::to_string(i)] = {24, 16};
    e["checkmark"] = {64, 64};
    e["selection_ring"] = {150, 150};
    e["welcome_background"] = {1080, 1920};
    e["title_logo"] = {900, 360};
    e["name_field"] = {600, 96, 40};

    for (const char* deck : {"default", "candy"})
        for (const char* suit : {"clubs", "diamonds", "hearts", "spades"})
            for (int rank = 1; rank <= 13; ++rank)
                e[std::string("card_") + deck + "_" + suit + "_" + std::to_string(rank)] = {150, 210};
    e["card_back_default"] = e["card_back_candy"] = {150, 210};
    e["place_foundation"] = e["place_stock"] = e["place_column"] = {150, 210};
    e["hint_outline"] = {166, 226};
    for (const char* b : {"undo", "hint", "restart", "themes", "options", "menu", "lobby", "easy", "hard"})
        e[std::string("sol_button_") + b] = e[std::string("sol_button_candy_") + b] = {120, 120};
    e["sol_hud_bar"] = e["sol_hud_bar_candy"] = {1080, 150, 40};
    e["table_portrait_default"] = e["table_portrait_candy"] = {1080, 1920};
    e["table_landscape_default"] = e["table_landscape_candy"] = {1920, 1080};
    e["result_panel_win"] = e["result_panel_lose"] = {800, 700};
    e["result_panel_win_candy"] = e["result_panel_lose_candy"] = {800, 700};
    e["dialog_panel"] = {760, 600, 80};
    e["toggle_on"] = e["toggle_off"] = {150, 80};
    e["loading_background"] = {1080, 1920};
    e["loading_bar_frame"] = {800, 60, 30};
    e["loading_bar_fill"] = {780, 44, 22};
    return e;
}

int ExpectedPixels(float units, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(units) * scale)));
}

double Coverage(const engine::Bitmap& b) {
    double sum = 0;
    for (uint32_t p : b.pixels) sum += (p >> 24) / 255.0;
    return sum / b.pixels.size();
}

TEST(SpriteLibrary, NamesAndNaturalSizesAreTheAgreedOnes) {
    const auto expected = ExpectedSprites();
    const auto all = SpriteLibrary::AllNames();
    const std::set<std::string> actual(all.begin(), all.end());
    EXPECT_EQ(actual.size(), all.size()) << "a name is listed twice";
    for (const auto& [name, e] : expected) {
        EXPECT_TRUE(actual.count(name)) << "missing sprite " << name;
        const auto size = SpriteLibrary::NaturalSize(name);
        ASSERT_TRUE(size.has_value()) << name;
        EXPECT_EQ(size->x, e.w) << name;
        EXPECT_EQ(size->y, e.h) << name;
    }
    for (const auto& name : actual) EXPECT_TRUE(expected.count(name)) << "unexpected sprite " << name;

    // Each sheet lists its own part of the names, and together they are all of them.
    size_t total = 0;
    for (Sheet s : {Sheet::Common, Sheet::Ludo, Sheet::Solitaire, Sheet::App}) {
        EXPECT_FALSE(SpriteLibrary::Names(s).empty());
        total += SpriteLibrary::Names(s).size();
    }
    EXPECT_EQ(total, all.size());
    for (const char* n : {"ludo_board", "token_red", "dice_6"})
        EXPECT_TRUE(
            std::count(SpriteLibrary::Names(Sheet::Ludo).begin(), SpriteLibrary::Names(Sheet::Ludo).end(), n))
            << n;
    EXPECT_TRUE(std::count(SpriteLibrary::Names(Sheet::Solitaire).begin(),
                           SpriteLibrary::Names(Sheet::Solitaire).end(), "card_default_spades_1"));
}

TEST(SpriteLibrary, EverySpriteDrawsAtItsSizeAtAnyScale) {
    const auto expected = ExpectedSprites();
    // Two small, awkward scales keep this quick and exercise the rounding of odd sizes.
    const float scales[] = {0.25f, 0.137f};
    std::map<std::string, double> coverage;
    for (float scale : scales) {
        SpriteLibrary lib(scale);
        for (const auto& [name, e] : expected) {
            SCOPED_TRACE(name + " at " + std::to_string(scale));
            const auto sprite = lib.Get(name);
            ASSERT_NE(sprite, nullptr);
            const auto& bm = sprite->Pixels();
            EXPECT_EQ(bm.width, ExpectedPixels(e.w, scale));
            EXPECT_EQ(bm.height, ExpectedPixels(e.h, scale));
            ASSERT_EQ(bm.pixels.size(), static_cast<size_t>(bm.width) * bm.height);
            EXPECT_EQ(sprite->Name(), name);
            EXPECT_FLOAT_EQ(sprite->PixelScale(), scale);

            bool anyVisible = false, premultiplied = true;
            for (uint32_t p : bm.pixels) {
                const uint32_t a = p >> 24;
                anyVisible |= a > 0;
                premultiplied &= ((p >> 16) & 0xFF) <= a && ((p >> 8) & 0xFF) <= a && (p & 0xFF) <= a;
            }
            EXPECT_TRUE(anyVisible) << "fully transparent";
            EXPECT_TRUE(premultiplied) << "colour above alpha: not premultiplied ARGB";

            const auto& b = sprite->Border();
            const float lr = e.border > 0 ? e.border : e.borderLeftRight, tb = e.border;
            EXPECT_FLOAT_EQ(b.left, lr * scale);
            EXPECT_FLOAT_EQ(b.right, lr * scale);
            EXPECT_FLOAT_EQ(b.top, tb * scale);
            EXPECT_FLOAT_EQ(b.bottom, tb * scale);

            // Drawing that ignored the scale would cover a very different share of the bitmap.
            if (std::min(bm.width, bm.height) >= 12) {
                const double c = Coverage(bm);
                const auto it = coverage.find(name);
                if (it == coverage.end())
                    coverage[name] = c;
                else
                    EXPECT_NEAR(c, it->second, 0.08) << "coverage changes with the pixel scale";
            }
        }
    }
}

TEST(SpriteLibrary, UnknownNamesGiveNothingAndKnownOnesAreCached) {
    SpriteLibrary lib(0.2f);
    EXPECT_EQ(lib.Get("no_such_sprite"), nullptr);
    EXPECT_EQ(lib.Get(""), nullptr);
    EXPECT_EQ(lib.Get("TILE"), nullptr) << "names are case sensitive";
    EXPECT_FALSE(SpriteLibrary::NaturalSize("no_such_sprite").has_value());
    const auto a = lib.Get("tile");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(lib.Get("tile"), a) << "the second call returns the cached sprite";
    EXPECT_EQ(lib.Progress(), 1.f) << "nothing prefetched counts as done";
    lib.Prefetch({"no_such_sprite"}, 1);
    for (int i = 0; i < 2000 && lib.Progress() < 1.f; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(lib.Progress(), 1.f) << "an unknown name in a prefetch still finishes";
}

TEST(SpriteLibrary, GetFromManyThreadsWhilePrefetching) {
    SpriteLibrary lib(0.1f);
    const auto names = SpriteLibrary::AllNames();
    lib.Prefetch(names, 2);
    constexpr int kThreads = 4;
    std::vector<std::vector<engine::SpritePtr>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread walks the names from a different place, so they collide on the same sprites.
            for (size_t i = 0; i < names.size(); ++i)
                got[t].push_back(lib.Get(names[(i * 7 + t * 61) % names.size()]));
        });
    }
    for (auto& th : threads) th.join();
    for (int i = 0; i < 2000 && lib.Progress() < 1.f; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(lib.Progress(), 1.f);
    for (int t = 0; t < kThreads; ++t) {
        for (size_t i = 0; i < names.size(); ++i) {
            const auto& name = names[(i * 7 + t * 61) % names.size()];
            ASSERT_NE(got[t][i], nullptr) << name;
            EXPECT_EQ(got[t][i], lib.Get(name)) << "every caller gets the one drawing of " << name;
        }
    }
}

TEST(SpriteLibrary, DestroyingWhilePrefetchingStopsTheWorkers) {
    // Big backgrounds at full scale, so the workers are most likely still busy when the library goes away.
    auto lib = std::make_unique<SpriteLibrary>(1.f);
    lib->Prefetch({"table_portrait_default", "table_landscape_default", "welcome_background",
                   "loading_background", "table_portrait_candy", "table_landscape_candy"},
                  2);
    const auto sprite = lib->Get("tile");
    lib.reset();  // joins its workers; a joinable thread left behind would terminate the process
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Pixels().width, 68) << "sprites outlive the library that drew them";
}

TEST(SpriteLibrary, RepeatedPrefetchesTakeTheirEndedThreadsBack) {
    // Each scene load prefetches its art: a long session must not keep every ended drawing thread.
    SpriteLibrary lib(0.25f);
    for (int load = 0; load < 50; ++load) {
        lib.Prefetch({"tile", "tile_star", "token_red"}, 2);
        for (int i = 0; i < 2000 && lib.Progress() < 1.f; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(lib.Progress(), 1.f);
    }
    // The last loads' threads may not have returned yet; the fifty before them have been joined.
    EXPECT_LE(lib.WorkerCount(), 6u);
}

TEST(SpriteLibrary, ReleaseUnusedLetsGoOnlyOfWhatNobodyNeeds) {
    SpriteLibrary lib(0.2f);
    const struct {
        const char* name;
        bool held, drawn, textured;  // textured: its pixels let go of, as once a renderer has its texture
        bool kept;
    } cases[] = {
        {"tile", true, false, false, true},         // on an image not shown yet
        {"tile_star", false, false, false, false},  // asked for by a scene that went
        {"token_red", false, true, false, true},    // drawn ahead for a scene still to come
        {"token_blue", false, true, true, false},   // shown by a scene that went
        {"token_green", true, true, true, true},    // shown now
    };
    std::vector<engine::SpritePtr> holders;
    std::vector<uint64_t> ids;
    for (const auto& c : cases) {
        const engine::SpritePtr s = lib.Get(c.name);
        if (c.drawn) s->DrawAhead();
        if (c.textured) s->ReleasePixels();
        ids.push_back(s->Id());
        if (c.held) holders.push_back(s);
    }
    EXPECT_EQ(lib.ReleaseUnused(), 2u);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(lib.Get(cases[i].name)->Id() == ids[i], cases[i].kept) << cases[i].name;
    EXPECT_TRUE(lib.Get("token_red")->IsDrawn()) << "pixels drawn ahead still wait";

    // Shown before, its texture now unheld, and prefetched again for the scene being loaded: kept for
    // it, even though its drawing thread finds it drawn once already and draws nothing.
    SpriteLibrary next(0.2f);
    uint64_t again = 0;
    {
        const engine::SpritePtr s = next.Get("token_yellow");
        s->DrawAhead();
        s->ReleasePixels();
        again = s->Id();
    }
    next.Prefetch({"token_yellow"}, 1);
    for (int i = 0; i < 2000 && next.Progress() < 1.f; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(next.ReleaseUnused(), 0u);
    EXPECT_EQ(next.Get("token_yellow")->Id(), again);
    EXPECT_EQ(next.ReleaseUnused(), 1u) << "once its scene asked for it and let go";
}

}  // namespace
