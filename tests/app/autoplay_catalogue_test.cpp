// The built-in players' catalogue: one table built from the games' lists, the same for every engine, and
// usable before (or without) any scene registration.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/autoplay.h"
#include "engine/engine.h"

namespace {

TEST(AutoplayCatalogue, ListsEveryPlayerOnceInNameOrder) {
    const std::vector<std::string> names = app::AutoplayNames();
    ASSERT_FALSE(names.empty());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a name twice";
    // The screen-driven players and the rules players keep apart names.
    for (const char* name : {"ludo-vs-4", "ludo-rules-vs-4", "ludo-local-3-reverse", "solitaire-easy",
                             "solitaire-rules-hard", "ludo-vs-4-celebration"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_EQ(app::AutoplayNames(), names) << "the same table on every call";
}

TEST(AutoplayCatalogue, EachEngineGetsItsOwnPlayerWithoutAnySceneRegistered) {
    engine::Engine a, b;
    ASSERT_TRUE(app::AttachAutoplay(a, "solitaire-rules-easy"));
    EXPECT_EQ(b.FindObject("Autoplay"), nullptr) << "nothing reaches the other engine";
    ASSERT_TRUE(app::AttachAutoplay(b, "ludo-vs-2"));
    engine::GameObject* hostA = a.FindObject("Autoplay");
    engine::GameObject* hostB = b.FindObject("Autoplay");
    ASSERT_NE(hostA, nullptr);
    ASSERT_NE(hostB, nullptr);
    EXPECT_NE(hostA->GetComponent<app::Autoplayer>(), nullptr);
    EXPECT_NE(hostB->GetComponent<app::Autoplayer>(), nullptr);
}

TEST(AutoplayCatalogue, AnUnknownNameAttachesNothing) {
    engine::Engine e;
    for (const char* name : {"", "ludo-vs-5", "LUDO-VS-4", "ludo-vs-4 "}) {
        EXPECT_FALSE(app::AttachAutoplay(e, name)) << "[" << name << "]";
        EXPECT_EQ(e.FindObject("Autoplay"), nullptr) << name;
    }
}

}  // namespace
