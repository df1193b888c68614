// The application's command line.

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/autoplay.h"

namespace {

// Runs the parser on `args` as if typed after a program name. `error`, when given, is overwritten
// on success too, with whatever text the parser left.
std::optional<app::Options> Parse(std::vector<const char*> args, std::string* error = nullptr) {
    // The first argument stands for the program's own name, so the options under test start at
    // index 1.
    args.insert(args.begin(), "tavrelle");
    std::string e;
    auto o = app::ParseCommandLine(static_cast<int>(args.size()), args.data(), e);
    if (error) *error = e;
    return o;
}

TEST(CommandLine, ReadsEveryOption) {
    auto o = Parse({"--headless", "--size",       "1280x720",  "--seed",       "42",          "--time-scale",
                    "0",          "--quit-after", "12.5",      "--settings",   "/tmp/s.json", "--log",
                    "/tmp/l.txt", "--autoplay",   "ludo-vs-4", "--screenshot", "a@b.png@3",   "--screenshot",
                    "c.png@0",    "--renderer",   "software"});
    // Stops the test here on a refusal, since the lines below dereference the optional.
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->width, 1280);
    EXPECT_EQ(o->height, 720);
    EXPECT_TRUE(o->seedGiven);
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->timeScale, 0);
    EXPECT_EQ(o->quitAfter, 12.5);
    EXPECT_EQ(o->settingsPath, "/tmp/s.json");
    EXPECT_EQ(o->logPath, "/tmp/l.txt");
    EXPECT_EQ(o->autoplay, "ludo-vs-4");
    // The count must hold before the entries are indexed; it also shows that a repeated
    // --screenshot adds to the list instead of replacing the earlier one.
    ASSERT_EQ(o->screenshots.size(), 2u);
    EXPECT_EQ(o->screenshots[0].first, "a@b.png") << "the last @ separates the time";
    EXPECT_EQ(o->screenshots[0].second, 3);
    EXPECT_EQ(o->renderer, "software");
}

// Each case must be refused with a message containing `reason`. That is usually the option at
// fault, but a time scale of 0 without --headless must name --headless, the option it lacks.
// ReadsEveryOption passes the same 0 together with --headless and expects it to be accepted.
TEST(CommandLine, RefusesBadInputWithAReason) {
    struct Case {
        std::vector<const char*> args;
        const char* reason;
    };
    for (const Case& c : std::vector<Case>{
             {{"--size", "10x10"}, "--size"},
             {{"--size", "wide"}, "--size"},
             {{"--seed", "-x"}, "--seed"},
             {{"--seed", "-1"}, "--seed"},  // not 2^64-1
             {{"--seed", "99999999999999999999"}, "--seed"},
             {{"--seed", "+5"}, "--seed"},
             {{"--seed", " 5"}, "--seed"},
             {{"--headless", "--time-scale", "1e-300"}, "--time-scale"},
             {{"--headless", "--time-scale", "-0.5"}, "--time-scale"},
             {{"--size", "16384x16384"}, "--size"},
             {{"--size", "5120x5120"}, "--size"},  // each side fits, the pixels do not
             {{"--time-scale", "nan"}, "--time-scale"},
             {{"--time-scale", "0"}, "--headless"},
             {{"--quit-after", "-1"}, "--quit-after"},
             {{"--screenshot", "shot.png"}, "--screenshot"},
             {{"--renderer", "magic"}, "--renderer"},
             {{"--log"}, "needs a value"},
             {{"--frobnicate"}, "unknown option"},
         }) {
        // A new string for each case, so a message from an earlier one cannot satisfy the search
        // below.
        std::string error;
        EXPECT_FALSE(Parse(c.args, &error)) << c.args[0];
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// The accepting side of the bounds: the seed is 2^64-1, the largest a uint64_t holds, and
// 5120x2880 is 14,745,600 pixels, while the refused 5120x5120 has the same width but 26,214,400.
TEST(CommandLine, TakesTheLimitsThemselves) {
    auto o = Parse(
        {"--headless", "--seed", "18446744073709551615", "--time-scale", "0.001", "--size", "5120x2880"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->seed, 18446744073709551615u);
    EXPECT_EQ(o->timeScale, 0.001);
    EXPECT_EQ(o->width, 5120);
}

}  // namespace

namespace {

// A new user finds the players and scenes in --help, and a wrong scene name is answered with the right ones.
TEST(CommandLine, HelpListsPlayersAndScenesAndAWrongSceneNamesTheValidOnes) {
    const std::string usage = app::Usage();
    for (const char* name : {"Ludo 1", "Gallery"}) EXPECT_NE(usage.find(name), std::string::npos) << name;
    // An empty list would let the loop below pass without checking a single name.
    ASSERT_FALSE(app::AutoplayNames().empty()) << usage;
    for (const auto& name : app::AutoplayNames()) EXPECT_NE(usage.find(name), std::string::npos) << name;

    app::Options o;
    o.headless = true;
    o.startScene = "nosuch";
    o.quitAfter = 1;
    // Capture has to begin before Run, because the message is read from what Run writes to stderr.
    testing::internal::CaptureStderr();
    // An unknown start scene must make Run return 2, and the message must both repeat the wrong
    // name and offer a valid one.
    EXPECT_EQ(app::Run(o), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no scene 'nosuch'"), std::string::npos) << err;
    EXPECT_NE(err.find("Ludo 1"), std::string::npos) << err;
}

}  // namespace
