// The result panels tell the player what the game achieved: the records it broke against the records
// kept before it, and the mode's statistics as stored once it is counted; and they fit every screen.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/solitaire_extras.h"
#include "app/solitaire_result_figures.h"
#include "solitaire/flow/game_statistics.h"
#include "solitaire/flow/time_system.h"
#include "solitaire/screens/contains.h"
#include "solitaire/screens/touch_event_system.h"
#include "tests/solitaire/screens/solitaire_screens_fixture.h"

namespace solitaire_screens_test {
namespace {

using Games::solitaire::Contains;
using Games::solitaire::Enums;
using Games::solitaire::GameStatistics;
using Games::solitaire::ModeStatistics;
using Games::solitaire::NewRecords;
namespace result = app::solitaire_result_paths;

// Builds a history that is still in progress, so a win planted on it is counted. The longest
// streak is one above the current one: with a streak of 2 the longest is 3, and one more win draws
// level with it instead of passing it.
ModeStatistics History(int played, int won, int streak, int bestScore, int fewestMoves, float bestTime) {
    ModeStatistics s;
    s.played = played;
    s.won = won;
    s.currentStreak = streak;
    s.longestStreak = streak + 1;
    s.bestScore = bestScore;
    s.fewestMoves = fewestMoves;
    s.bestTime = bestTime;
    s.totalTime = 5000;
    s.inProgress = true;
    return s;
}

// Checks the comparison by itself, with plain values and no scene, so the panel tests further down
// can rely on the rules set here.
TEST(ResultRecords, AWinBreaksOnlyRecordsItBeatsAndTheFirstWinBreaksNone) {
    struct Case {
        const char* what;
        ModeStatistics before;
        int score, moves;
        float seconds;
        NewRecords expected;  // firstWin, score, moves, time
    };
    // The common opponent for most cases: score 500, 120 moves, 300 seconds. Several cases miss or
    // beat a record by a single unit, such as 501 points with 121 moves and 301 seconds, which
    // breaks the score record alone.
    const ModeStatistics kept = History(10, 4, 1, 500, 120, 300);
    // Zero moves or zero time in a history with wins means that no such record is kept yet. In the
    // last case 90 moves and 100 seconds therefore beat nothing, and 200 points stay below the 300
    // on record.
    const std::vector<Case> cases = {
        {"nothing won yet: nothing to beat",
         History(3, 0, 0, 0, 0, 0),
         900,
         80,
         100,
         {true, false, false, false}},
        {"all three beaten", kept, 600, 100, 200, {false, true, true, true}},
        {"ties are no records", kept, 500, 120, 300, {false, false, false, false}},
        {"all three worse", kept, 400, 130, 301, {false, false, false, false}},
        {"a higher score only", kept, 501, 121, 301, {false, true, false, false}},
        {"fewer moves only", kept, 0, 119, 999, {false, false, true, false}},
        {"a shorter time only", kept, 10, 500, 299, {false, false, false, true}},
        {"missing move and time records are filled, not beaten",
         History(5, 2, 0, 300, 0, 0),
         200,
         90,
         100,
         {false, false, false, false}},
    };
    for (const Case& c : cases) {
        const NewRecords r = GameStatistics::RecordsBroken(c.before, c.score, c.moves, c.seconds);
        EXPECT_EQ(r.firstWin, c.expected.firstWin) << c.what;
        EXPECT_EQ(r.score, c.expected.score) << c.what;
        EXPECT_EQ(r.moves, c.expected.moves) << c.what;
        EXPECT_EQ(r.time, c.expected.time) << c.what;
    }
}

// A game of the real scene ended by its panel over a planted history of the mode.
struct PanelCase {
    const char* name;
    bool hard;
    bool win;
    bool fresh;  // no history at all
    ModeStatistics history;
    // The reset is applied after the history is planted, so it wipes that history and the game's
    // in-progress mark with it.
    bool resetDuringGame;  // the statistics dialog's reset, while the game is on the table
    int score;
    // The length of the game is known only once it runs, so the record is given relative to it. A
    // game of 2 seconds with an offset of 30 gets a record of 32 and beats it; an offset of 0
    // gives a tie, which is no record. A fresh case does not use it.
    int timeRecordOffset;  // the planted best time: this game's time plus this many seconds
    // In the order of the panel's figures: score, moves, time.
    std::array<bool, 3> newBest;
    bool firstWin;
    // Used as a printf format, which is why a literal percent sign is written as %%. It matters
    // for lost games; the line for a win is built from the stored streaks, so those cases leave it
    // empty.
    const char* streakLine;  // with %d for the streak that ended, if any
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
// bytes of the struct.
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

// The parameter interface is mixed in because the fixture is already a GoogleTest class; deriving
// from TestWithParam as well would bring in a second Test base.
class ResultPanels : public SolitaireScreens, public ::testing::WithParamInterface<PanelCase> {
protected:
    std::string Panel() const { return std::string(GetParam().win ? paths::kWinPanel : paths::kLosePanel); }
    // A part that is missing or inactive reads as "<hidden>", so a single comparison checks both
    // the wording and whether the player sees it.
    std::string Text(const std::string& part) {
        auto* t = h.FindComponent<engine::Text>(Panel() + "/" + part);
        return t && t->gameObject().activeInHierarchy() ? t->text() : "<hidden>";
    }
    bool Shown(const std::string& part) {
        engine::GameObject* o = h.Find(Panel() + "/" + part);
        return o && o->activeInHierarchy();
    }
    // Without a clock this gives -1, which fails the test's check that some time has passed.
    int PlaySeconds() {
        auto* clock = Games::solitaire::TimeSystem::Instance(e());
        return clock ? clock->Hour * 3600 + clock->Minute * 60 + clock->Second : -1;
    }
};

TEST_P(ResultPanels, ShowTheRecordsBrokenAndTheStoredStatistics) {
    const PanelCase& c = GetParam();
    const Enums::ModeGame mode = c.hard ? Enums::ModeGame::Hard : Enums::ModeGame::Easy;
    ASSERT_TRUE(ChooseMode(c.hard));
    // The first move counts the game as played; then the history it joins.
    ASSERT_TRUE(h.Tap(paths::kStockButton));
    // The clock is read in whole seconds, so the wait must carry it past the first one; the check
    // below needs a value above zero.
    h.RunSeconds(1.5);
    // The planted histories replace this entry while the game runs, so the first move must already
    // have been recorded. If it were recorded later, it would change the planted numbers.
    ASSERT_TRUE(GameStatistics::Read(e(), mode).inProgress);
    const int seconds = PlaySeconds();
    ASSERT_GT(seconds, 0);
    if (!c.fresh) {
        ModeStatistics planted = c.history;
        // Overrides whatever best time the case's history carries, which is why the cases can
        // leave it at 0.
        planted.bestTime = static_cast<float>(seconds + c.timeRecordOffset);
        GameStatistics::Write(e(), mode, planted);
    }
    // This has to follow the planting, or the written history would undo the reset.
    if (c.resetDuringGame) GameStatistics::Reset(e(), mode);
    // Read after both the planting and the reset, so it is the exact state that the end of the
    // game starts from. The expectations below are worked out from it.
    const ModeStatistics before = GameStatistics::Read(e(), mode);
    // The score is set directly through the returned reference, while the move count is taken as
    // the game made it.
    Contains::Score(e()) = c.score;
    const int moves = Contains::Moves(e());
    c.win ? Hud()->EnableWin() : Hud()->EnableLose();
    h.Frame(3);
    // The frames before this let the panel fill in and the result be stored; the panel's records
    // and totals are compared with these stored values.
    const ModeStatistics after = GameStatistics::Read(e(), mode);

    // The game's own figures.
    const std::array<std::string, 3> values = {std::to_string(c.score), std::to_string(moves),
                                               app::ClockFigure(seconds)};
    // The records standing, as stored now.
    const std::array<std::string, 3> records = {std::to_string(after.bestScore),
                                                std::to_string(after.fewestMoves),
                                                app::ClockFigure(static_cast<int>(after.bestTime))};
    for (size_t i = 0; i < 3; ++i) {
        const std::string f = result::kFigureNames[i];
        EXPECT_EQ(Text(result::Figure(f, result::kValue)), values[i]) << f;
        EXPECT_EQ(Shown(result::Figure(f, result::kNewBest)), c.newBest[i]) << f;
        // The old record is shown beside a figure that did not beat it. In WinBreakingTimeOnly the
        // score of 650 stands next to "Best: 900", while the time carries the new-best mark and no
        // such line. A first win, or a mode with no win stored, shows no record at all.
        const bool record = !c.newBest[i] && !c.firstWin && after.won > 0;
        EXPECT_EQ(Text(result::Figure(f, result::kBest)), record ? "Best: " + records[i] : "<hidden>") << f;
    }
    EXPECT_EQ(Shown(result::kFirstWin), c.firstWin);
    const std::string modeName = c.hard ? "Hard" : "Easy";
    EXPECT_EQ(Text(result::kPlayedLine),
              modeName + " \u00B7 Won " + std::to_string(after.won) + " of " + std::to_string(after.played));
    char streak[96];
    // The streak comes from before the game ended, since the line speaks of the one just lost:
    // with 3 stored, the text becomes "Win streak of 3 ended".
    std::snprintf(streak, sizeof streak, c.streakLine, before.currentStreak);
    std::string expectedStreak = streak;
    if (c.win)
        expectedStreak = "Win streak " + std::to_string(after.currentStreak) + " \u00B7 Longest " +
                         std::to_string(after.longestStreak);
    EXPECT_EQ(Text(result::kStreakLine), expectedStreak);

    // What was counted: a win only when the game was still under way in the statistics.
    EXPECT_EQ(after.won, before.won + (c.win && before.inProgress ? 1 : 0));
    EXPECT_FALSE(after.inProgress);
    if (c.win && before.inProgress) {
        // The first win sets the records outright. Taking the minimum there would keep the empty 0
        // as the fewest moves; later wins combine with what is stored, so 650 points against 900
        // leave 900.
        EXPECT_EQ(after.bestScore, before.won == 0 ? c.score : std::max(before.bestScore, c.score));
        EXPECT_EQ(after.fewestMoves, before.won == 0 ? moves : std::min(before.fewestMoves, moves));
    }
}

// The planted numbers decide which records can fall after a single tap on the stock: 200 moves are
// easily beaten, while a record of 1 move is out of reach. The case names become test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Games, ResultPanels,
    ::testing::Values(
        PanelCase{"FirstWinEver", false, true, true, {}, false, 480, 0, {false, false, false}, true, ""},
        PanelCase{"WinBreakingScoreAndMoves",
                  true,
                  true,
                  false,
                  History(9, 4, 2, 300, 200, 0),
                  false,
                  650,
                  0,
                  {true, true, false},
                  false,
                  ""},
        PanelCase{"WinBreakingTimeOnly",
                  false,
                  true,
                  false,
                  History(9, 4, 2, 900, 1, 0),
                  false,
                  650,
                  30,
                  {false, false, true},
                  false,
                  ""},
        PanelCase{"WinAfterAResetCountsNothing",
                  false,
                  true,
                  false,
                  History(9, 4, 2, 300, 200, 0),
                  true,
                  650,
                  0,
                  {false, false, false},
                  false,
                  ""},
        PanelCase{"LoseEndingAStreak",
                  false,
                  false,
                  false,
                  History(9, 4, 3, 300, 200, 0),
                  false,
                  40,
                  0,
                  {false, false, false},
                  false,
                  "Win streak of %d ended"},
        PanelCase{"LoseWithoutAWinYet",
                  true,
                  false,
                  true,
                  {},
                  false,
                  40,
                  0,
                  {false, false, false},
                  false,
                  "Win rate 0%%"}),
    [](const auto& info) { return std::string(info.param.name); });

// The result screen's parts on every screen shape: inside the screen, none over another, the figures
// inside their panel; and the statistics panel on screen.
struct Shape {
    int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height; }

struct Box {
    float left, right, bottom, top;
    // The slack lets a box stick out by up to half a unit on each side, so rounding in the layout
    // does not fail the test.
    bool Inside(const Box& o, float slack = 0.5f) const {
        return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack &&
               top <= o.top + slack;
    }
    // Boxes count as overlapping when they share more than half a unit on both axes. Spans 0 to
    // 100 and 100 to 200 just touch and are apart; if the second began at 99.4 they would overlap
    // on that axis.
    bool Overlaps(const Box& o) const {
        return left < o.right - 0.5f && o.left < right - 0.5f && bottom < o.top - 0.5f &&
               o.bottom < top - 0.5f;
    }
};

Box WorldBox(const engine::GameObject& o) {
    const engine::Rect r = o.transform().LocalRect();
    const engine::Vec2 a = o.transform().TransformPoint(r.Min());
    const engine::Vec2 b = o.transform().TransformPoint(r.Max());
    // Sorting the transformed corners keeps the edges in order, which both Box comparisons depend
    // on.
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

class ResultScreenFit : public ::testing::TestWithParam<Shape> {};

TEST_P(ResultScreenFit, PartsStayOnScreenAndApart) {
    engine::Harness h{{.width = GetParam().width, .height = GetParam().height, .setup = app::RegisterScenes}};
    ASSERT_TRUE(EnterSolitaire(h));
    // Each panel, then the lose panel again once the screen has turned under it.
    for (int step = 0; step < 3; ++step) {
        // Step 0 shows the win panel, and steps 1 and 2 the lose panel.
        const bool win = step == 0;
        auto* hud = Games::solitaire::HudSystem::Instance(h.engine());
        ASSERT_TRUE(hud);
        if (step < 2) win ? hud->EnableWin() : hud->EnableLose();
        // The last step opens no panel. It swaps width and height under the one already showing,
        // so 360x640 becomes 640x360; the square shape stays as it is.
        if (step == 2) h.engine().SetScreenSize(GetParam().height, GetParam().width);
        // The layout needs frames to settle after a panel opens or the screen turns; measuring at
        // once could read the old positions.
        h.Frame(2);
        SCOPED_TRACE(step == 2 ? "turned" : win ? "win" : "lose");
        // Measured anew in each step, because the overlay takes a different size when the screen
        // turns.
        const Box screen = WorldBox(*h.Find(paths::kOverlay));
        const std::string panelPath = win ? paths::kWinPanel : paths::kLosePanel;
        const std::vector<std::string> parts = {panelPath, paths::kNewGameButton, paths::kResultLobbyButton,
                                                app::solitaire_extras_paths::kResultReplayButton,
                                                app::solitaire_extras_paths::kDealNumber};
        std::vector<Box> boxes;
        for (const std::string& p : parts) {
            engine::GameObject* o = h.Find(p);
            ASSERT_TRUE(o && o->activeInHierarchy()) << p;
            boxes.push_back(WorldBox(*o));
            EXPECT_TRUE(boxes.back().Inside(screen)) << p << " leaves the screen";
        }
        // Starting j after i compares each pair once and no part with itself: five parts make ten
        // pairs.
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << parts[i] << " lies over " << parts[j];
        const Box panel = WorldBox(*h.Find(panelPath));
        // The record line and the new-best mark are measured whether or not this game shows them,
        // so their places must fit in either case.
        for (const char* f : result::kFigureNames)
            for (const char* part : {"Caption", result::kValue, result::kBest, result::kNewBest})
                EXPECT_TRUE(WorldBox(*h.Find(panelPath + "/" + result::Figure(f, part))).Inside(panel))
                    << f << "/" << part;
        for (const char* line : {result::kPlayedLine, result::kStreakLine, result::kFirstWin})
            EXPECT_TRUE(WorldBox(*h.Find(panelPath + "/" + line)).Inside(panel)) << line;
    }
}

// The statistics panel, taller than a landscape screen, shrinks onto it, also when the screen turns.
TEST_P(ResultScreenFit, StatisticsPanelStaysOnScreen) {
    engine::Harness h{{.width = GetParam().width, .height = GetParam().height, .setup = app::RegisterScenes}};
    ASSERT_TRUE(EnterSolitaire(h));
    // The interstitial shown on entering goes first, as a player closes it.
    ASSERT_TRUE(h.RunUntil(
        [&] {
            // Reports done when no ad is showing, which includes having no ad host at all. While
            // one shows, its close button is tapped if it is there yet, and returning false has
            // the check repeated until the ad is gone or the time limit ends the wait.
            engine::GameObject* host = h.Find("AdsSdk");
            for (size_t i = 0; host && i < host->ChildCount(); ++i)
                if (auto* ad = host->Child(i).GetComponent<engine::InterstitialAd>(); ad && ad->IsShowing()) {
                    if (ad->CloseButton()) h.Tap(*ad->CloseButton());
                    return false;
                }
            return true;
        },
        5));
    auto* dialogs = Games::solitaire::DialogSystem::Instance(h.engine());
    ASSERT_TRUE(dialogs);
    dialogs->ShowDialogOptions();
    h.RunSeconds(0.5);
    // The statistics button is looked up inside the default theme's content, so this test depends
    // on that theme being in use.
    engine::GameObject* content = dialogs->dialogOptions->Content_Default.Get();
    ASSERT_TRUE(content);
    ASSERT_TRUE(h.Tap(*content->Find(app::solitaire_extras_paths::kStatisticsButton)));
    h.Frame(2);
    const std::string panel = std::string(app::solitaire_extras_paths::kStatistics) + "/Panel";
    for (int turn = 0; turn < 2; ++turn) {
        const Box screen = WorldBox(*h.Find(paths::kOverlay));
        EXPECT_TRUE(WorldBox(*h.Find(panel)).Inside(screen)) << "turned " << turn;
        for (const char* button :
             {app::solitaire_extras_paths::kStatisticsReset, app::solitaire_extras_paths::kStatisticsClose})
            EXPECT_TRUE(WorldBox(*h.Find(button)).Inside(screen)) << button << ", turned " << turn;
        // Both passes set the same swapped size. The first pass measures the original shape and
        // the second the turned one; the call at the end of the second changes nothing more.
        h.engine().SetScreenSize(GetParam().height, GetParam().width);
        h.Frame(2);
    }
}

// The settings menu, its header and every entry are on screen once it has slid in, also after the
// screen turns while it is out.
TEST_P(ResultScreenFit, SettingsMenuStaysOnScreen) {
    engine::Harness h{{.width = GetParam().width, .height = GetParam().height, .setup = app::RegisterScenes}};
    ASSERT_TRUE(EnterSolitaire(h));
    const std::string menu = std::string(paths::kOverlay) + "/SettingsMenu";
    auto* touch = Games::solitaire::TouchEventSystem::Instance(h.engine());
    auto* animator = h.Find(menu) ? h.Find(menu)->GetComponent<engine::Animator>() : nullptr;
    // Both are needed before the menu can be opened, so the test stops here if either is absent.
    ASSERT_TRUE(touch && animator);
    touch->TouchShowMenuSettings(animator);
    // Leaves the slide time to finish; measured during it, the menu could still be partly off the
    // screen.
    h.RunSeconds(1);
    for (int turn = 0; turn < 2; ++turn) {
        const Box screen = WorldBox(*h.Find(paths::kOverlay));
        // The empty string stands for the menu itself, so the panel is checked along with its
        // entries.
        for (const char* part : {"", "/Header", "/CloseButton", "/OptionsButton", "/ReplayButton"})
            EXPECT_TRUE(WorldBox(*h.Find(menu + part)).Inside(screen))
                << "menu" << part << ", turned " << turn;
        h.engine().SetScreenSize(GetParam().height, GetParam().width);
        h.Frame(2);
    }
}

// Each of the six shapes runs all three tests of the fixture, and each test also turns its screen,
// so 1280x720 covers 720x1280 as well.
INSTANTIATE_TEST_SUITE_P(Screens, ResultScreenFit,
                         ::testing::Values(Shape{360, 640}, Shape{360, 800}, Shape{1080, 1920},
                                           Shape{1280, 720}, Shape{800, 800}, Shape{2400, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace solitaire_screens_test
