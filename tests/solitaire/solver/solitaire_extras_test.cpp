// Numbered deals, statistics, "Show me" and "Winnable deals only" in the real playing scene.

#include "app/solitaire_extras.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "solitaire/flow/game_statistics.h"
#include "solitaire/flow/numbered_deals.h"
#include "solitaire/flow/show_me_system.h"
#include "solitaire/flow/winnable_deals.h"
#include "solitaire/screens/contains.h"
#include "solitaire/screens/dialog_system.h"
#include "solitaire/screens/hud_system.h"
#include "solitaire/screens/touch_event_system.h"
#include "solitaire/solver/numbered_deal.h"
#include "tests/solitaire/solver/solitaire_game.h"

namespace solver_test {
namespace {

namespace paths = app::solitaire_extras_paths;

// Deal 7 is won drawing one and drawing three; deal 24 drawing three is lost from the deal.
constexpr uint64_t kWinnableDeal = 7;
constexpr uint64_t kLostHardDeal = 24;

// GoogleTest builds a new fixture object for each TEST_F, so every test has its own harness and
// engine. Nothing is loaded or dealt until the test calls g.Start.
struct Extras : ::testing::Test {
    SolitaireGame g;
    engine::Engine& e() { return g.e(); }
    std::string DealLabel() {
        auto* t = g.h.FindComponent<engine::Text>(paths::kDealNumber);
        return t ? t->text() : "<none>";
    }
    // Polled once a frame by RunUntil, so it has to answer false, not crash, while there is no HUD
    // or win panel.
    bool WinPanelOpen() {
        auto* hud = HudSystem::Instance(e());
        return hud && hud->UIWin && hud->UIWin->activeInHierarchy();
    }
    // Restarts as the restart command does and waits for the new game's mode panel.
    bool Restart() {
        auto* touch = TouchEventSystem::Instance(e());
        if (!touch) return false;
        // Kept only to be compared: the restart replaces the manager, so this pointer must not be
        // dereferenced after DoRestartGame.
        GameManager* old = g.Manager();
        touch->DoRestartGame();
        // Until the new game has started (its mode panel waits for a choice).
        return g.h.RunUntil(
            [&] {
                // The order matters: the null check comes first because the manager may be gone
                // between two games, and stateGame is read only from a manager that is not the old
                // one.
                return g.Manager() && g.Manager() != old &&
                       g.Manager()->stateGame == Enums::StateGame::Waiting;
            },
            10);
    }
    // Solves the table as it stands now, so call it only once the deal is over, and play the moves
    // before anything else changes the table. Hard draws three and easy draws one; the wrong draw
    // count would give a line the game refuses.
    std::vector<SolverMove> Line(bool hard) {
        KlondikeSolver solver;
        const SolverResult r = solver.Solve(ReadTableForSolver(e()), hard ? 3 : 1);
        EXPECT_EQ(r.verdict, SolverResult::Verdict::Winnable);
        return r.moves;
    }
    // The first move of a game: one tap on the stock.
    void FirstMove() {
        if (auto* touch = TouchEventSystem::Instance(e())) touch->TouchShowHintCards();
        // The same seven frames that SolitaireGame::Play leaves after each move.
        g.h.Frame(7);
    }
};

TEST_F(Extras, TheGameDealsTheNumberAskedForShowsItAndReplaysIt) {
    // The request must come before Start, which returns only when the cards are already dealt.
    NumberedDeals::RequestDeal(e(), 77);
    ASSERT_TRUE(g.Start(false));
    const KlondikePosition expected = NumberedDeal(77);
    // NumberedDeal is the solver's own idea of deal 77. Comparing it pile by pile, order included,
    // proves that a number means the same cards to the solver and to the scene.
    const KlondikePosition dealt = ReadTableForSolver(e());
    EXPECT_EQ(dealt.columns, expected.columns);
    EXPECT_EQ(dealt.faceDown, expected.faceDown);
    EXPECT_EQ(dealt.stock, expected.stock);
    g.h.Frame();
    EXPECT_EQ(DealLabel(), "Deal #77");
    // Drawn first on its canvas: the menu and the dialogs open over it.
    EXPECT_EQ(g.h.Find(paths::kDealNumber)->GetSiblingIndex(), 0);

    // The same deal again, and then a new one.
    NumberedDeals::RequestDeal(e(), NumberedDeals::CurrentDeal(e()));
    ASSERT_TRUE(Restart());
    // The first game was easy and this one is hard, yet the columns must match: the layout depends
    // on the number alone, not on the mode.
    ASSERT_TRUE(g.ChooseMode(true));
    EXPECT_EQ(ReadTableForSolver(e()).columns, expected.columns);
    // No deal is requested this time. A request serves one game only, so 77 must not come back.
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(g.ChooseMode(false));
    EXPECT_NE(NumberedDeals::CurrentDeal(e()), 77u);
    EXPECT_NE(ReadTableForSolver(e()).columns, expected.columns);
    g.h.Frame();
    EXPECT_EQ(DealLabel(), NumberedDeals::Label(NumberedDeals::CurrentDeal(e())));
}

TEST_F(Extras, TheResultPanelOffersTheSameDealAgain) {
    NumberedDeals::RequestDeal(e(), 4242);
    ASSERT_TRUE(g.Start(false));
    const KlondikePosition dealt = ReadTableForSolver(e());
    // Opens the lose panel directly, so that no losing game has to be played out first.
    HudSystem::Instance(e())->EnableLose();
    // During the panel's guard it looks as idle as the new game beside it, and bright with it after.
    auto alpha = [&](const char* path) {
        auto* f = g.h.FindComponent<engine::FadeGroup>(path);
        // -1 marks a missing FadeGroup. It would satisfy the "below 1" check, but not the later
        // one that expects exactly 1.
        return f ? f->alpha() : -1.f;
    };
    g.h.Frame(2);
    EXPECT_LT(alpha(paths::kResultReplayButton), 1.f);
    EXPECT_EQ(alpha(paths::kResultReplayButton), alpha(app::solitaire_paths::kNewGameButton));
    ASSERT_TRUE(g.h.RunUntil([&] { return HudSystem::Instance(e())->IsReadyRestart; }, 10));
    // The guard is over at this point, but the fade still needs some frames to reach full
    // brightness.
    g.h.Frame(30);
    EXPECT_EQ(alpha(paths::kResultReplayButton), 1.f);
    GameManager* old = g.Manager();
    // The test requests no deal here, so the tap itself has to ask for 4242 again.
    ASSERT_TRUE(g.h.Tap(paths::kResultReplayButton));
    ASSERT_TRUE(g.h.RunUntil([&] { return g.Manager() && g.Manager() != old; }, 10));
    g.h.Frame(30);
    ASSERT_TRUE(g.ChooseMode(false));
    EXPECT_EQ(NumberedDeals::CurrentDeal(e()), 4242u);
    EXPECT_EQ(ReadTableForSolver(e()).columns, dealt.columns);
}

TEST_F(Extras, StatisticsCountWinsLossesRestartsAndLeaving) {
    // Reads the record afresh at each call, while the copy kept in s below stays as it was until
    // it is assigned again.
    auto easy = [&] { return GameStatistics::Read(e(), Enums::ModeGame::Easy); };
    // A deal known to be winnable drawing one, so that Line(false) has a win to play. It is
    // requested again before the restart because the first game uses up the first request.
    NumberedDeals::RequestDeal(e(), kWinnableDeal);
    ASSERT_TRUE(g.Start(false));
    // No move made: a restart counts nothing.
    NumberedDeals::RequestDeal(e(), kWinnableDeal);
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(g.ChooseMode(false));
    EXPECT_EQ(easy().played, 0);

    // A win.
    ASSERT_TRUE(g.Play(Line(false)));
    ASSERT_TRUE(g.h.RunUntil([&] { return WinPanelOpen(); }, 30));
    g.h.Frame();
    ModeStatistics s = easy();
    EXPECT_EQ(s.played, 1);
    EXPECT_EQ(s.won, 1);
    EXPECT_EQ(s.currentStreak, 1);
    EXPECT_EQ(s.longestStreak, 1);
    EXPECT_EQ(s.WinRatePercent(), 100);
    EXPECT_EQ(s.bestScore, Contains::Score(e()));
    EXPECT_EQ(s.fewestMoves, Contains::Moves(e()));
    EXPECT_GT(s.bestTime, 0);
    // Only one game has counted so far, so the total equals the best; the game restarted without a
    // move added no time.
    EXPECT_EQ(s.totalTime, s.bestTime);
    EXPECT_FALSE(s.inProgress);

    // A loss: the lose panel after a first move.
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(g.ChooseMode(false));
    // Without a move the game would not count, as the restart above showed.
    FirstMove();
    g.h.Frame();
    EXPECT_TRUE(easy().inProgress);
    HudSystem::Instance(e())->EnableLose();
    g.h.Frame(2);
    s = easy();
    // One win in two games gives 50 percent. The loss ends the current streak but leaves the
    // longest at 1.
    EXPECT_EQ(s.played, 2);
    EXPECT_EQ(s.won, 1);
    EXPECT_EQ(s.currentStreak, 0);
    EXPECT_EQ(s.longestStreak, 1);
    EXPECT_EQ(s.WinRatePercent(), 50);

    // A restart mid-game, and leaving for Ludo mid-game, end the game without a win.
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(g.ChooseMode(false));
    FirstMove();
    g.h.Frame();
    ASSERT_TRUE(Restart());
    // Checked before a mode is chosen, so it is the restart itself that closes the old game, not
    // the next deal.
    EXPECT_EQ(easy().played, 3);
    EXPECT_FALSE(easy().inProgress);
    ASSERT_TRUE(g.ChooseMode(false));
    FirstMove();
    g.h.Frame();
    TouchEventSystem::Instance(e())->Lobby();
    g.h.RunUntil([&] { return e().scenes().ActiveSceneName() == "Ludo 1"; }, 10);
    s = easy();
    // One win, one loss, one restart and one departure make four. The record is read through the
    // engine, so it can still be checked after the solitaire scene has been left.
    EXPECT_EQ(s.played, 4);
    EXPECT_EQ(s.won, 1);
    EXPECT_FALSE(s.inProgress);
    // The other mode is untouched.
    EXPECT_EQ(GameStatistics::Read(e(), Enums::ModeGame::Hard).played, 0);
}

TEST_F(Extras, TheStatisticsDialogShowsTheFiguresAndResetsOnlyAfterAsking) {
    ASSERT_TRUE(g.Start(false));
    ModeStatistics s;
    // The figures are picked to show the formatting: 7 of 12 is 58.3, shown as 58%; 191 seconds
    // are 3 minutes 11; 4000 seconds are 1 hour, 6 minutes and 40 seconds.
    s.played = 12;
    s.won = 7;
    s.currentStreak = 2;
    s.longestStreak = 4;
    s.bestScore = 745;
    s.fewestMoves = 98;
    s.bestTime = 191;
    s.totalTime = 4000;
    GameStatistics::Write(e(), Enums::ModeGame::Easy, s);
    // Opened from the options dialog.
    TouchEventSystem::Instance(e())->TouchDialogOptions();
    g.h.Frame(30);
    engine::GameObject* content = DialogSystem::Instance(e())->dialogOptions->Content_Default.Get();
    ASSERT_TRUE(g.h.Tap(*content->Find(paths::kStatisticsButton)));
    g.h.Frame(2);
    auto text = [&](const char* line) {
        // Looks the row up again on each call, so the checks after the reset see what the open
        // dialog shows then.
        auto* t = g.h.FindComponent<engine::Text>(std::string(paths::kStatistics) + "/Panel/" +
                                                  paths::Row("Easy", line));
        return t ? t->text() : "<none>";
    };
    EXPECT_EQ(text("Won"), "7 (58%)");
    EXPECT_EQ(text("Streak"), "2 (4)");
    EXPECT_EQ(text("BestTime"), "03:11");
    EXPECT_EQ(text("TotalTime"), "01:06:40");  // as the table's clock shows it
    ASSERT_TRUE(g.h.Tap(paths::kStatisticsReset));
    EXPECT_EQ(GameStatistics::Read(e(), Enums::ModeGame::Easy).played, 12);  // only asked so far
    // Answering no must leave the record alone, and the question must open again afterwards for
    // the yes.
    ASSERT_TRUE(g.h.Tap(paths::kStatisticsNo));
    EXPECT_EQ(GameStatistics::Read(e(), Enums::ModeGame::Easy).played, 12);
    ASSERT_TRUE(g.h.Tap(paths::kStatisticsReset));
    ASSERT_TRUE(g.h.Tap(paths::kStatisticsYes));
    EXPECT_EQ(GameStatistics::Read(e(), Enums::ModeGame::Easy).played, 0);
    EXPECT_EQ(text("Played"), "0");
    // A best score of 0 means there is no record, and is shown as a dash.
    EXPECT_EQ(text("BestScore"), "-");
    ASSERT_TRUE(g.h.Tap(paths::kStatisticsClose));
    EXPECT_FALSE(g.h.Find(paths::kStatistics)->activeSelf());
}

TEST(Statistics, AHandEditedFileNeverShowsNonsenseNorLosesOtherSettings) {
    const std::string path = testing::TempDir() + "tavrelle_statistics_test.json";
    {
        // The enclosing braces close the stream, so the whole file is on disk before the harness
        // reads it.
        std::ofstream out(path);
        out << R"({"Style": "Candy", "GamesPlayedOnEasy": 3, "GamesWonOnEasy": 9, "CurrentStreakOnEasy": 50,
                   "LongestStreakOnEasy": "many", "BestScoreOnEasy": -10, "BestMovesOnEasy": 123456,
                   "BestTimeOnEasy": 1e39, "TotalTimeOnEasy": -5.0, "GamesPlayedOnHard": -4,
                   "GamesWonOnHard": 2, "BestScoreOnHard": 500})";
    }
    engine::Harness h({.settingsPath = path});
    ModeStatistics easy = GameStatistics::Read(h.engine(), Enums::ModeGame::Easy);
    // Each figure is held to the ones it depends on. Played stays 3, so 9 wins become 3 and a
    // streak of 50 becomes 3. The longest streak is not a number, but cannot be below the current
    // one, so it reads 3 as well.
    EXPECT_EQ(easy.played, 3);
    EXPECT_EQ(easy.won, 3);
    EXPECT_EQ(easy.WinRatePercent(), 100);
    EXPECT_EQ(easy.currentStreak, 3);
    EXPECT_EQ(easy.longestStreak, 3);
    EXPECT_EQ(easy.bestScore, 0);
    EXPECT_EQ(easy.fewestMoves, Contains::MaximumMoves);
    // 1e39 is beyond the range of a float, so it reads as no record rather than as infinity.
    EXPECT_EQ(easy.bestTime, 0);
    EXPECT_EQ(easy.totalTime, 0);
    const ModeStatistics hard = GameStatistics::Read(h.engine(), Enums::ModeGame::Hard);
    // Played goes from -4 to 0, which pulls the 2 wins down to 0, and without a win the best score
    // of 500 is dropped too.
    EXPECT_EQ(hard.played, 0);
    EXPECT_EQ(hard.won, 0);
    EXPECT_EQ(hard.bestScore, 0);  // a record without a win is not shown
    // Counting goes on from the sane values and keeps the rest of the file.
    GameStatistics::CountPlayed(h.engine(), Enums::ModeGame::Hard);
    // 0 + 1, not -4 + 1: the count starts from the corrected value.
    EXPECT_EQ(GameStatistics::Read(h.engine(), Enums::ModeGame::Hard).played, 1);
    EXPECT_EQ(Contains::CurrentStyle(h.engine()), Enums::Themes::Candy);
    std::remove(path.c_str());
}

TEST_F(Extras, ShowMePlaysOnAMoveEveryHalfSecondStopsOnATapAndUndoWorksAfter) {
    NumberedDeals::RequestDeal(e(), kWinnableDeal);
    ASSERT_TRUE(g.Start(false));
    ShowMeSystem* show = ShowMeSystem::Instance(e());
    ASSERT_NE(show, nullptr);
    show->ShowMe();
    // The line is searched for on worker threads that run in real time, so headless frames alone
    // could run out before the answer arrives.
    ASSERT_TRUE(g.RunUntilWorkersAnswer([&] { return show->IsPlaying(); }));
    const int before = Contains::Moves(e());
    // Just past the fifth half second and well short of the sixth at 3.0, so frame rounding cannot
    // change the count.
    g.h.RunSeconds(2.55);
    EXPECT_EQ(Contains::Moves(e()) - before, 5);  // 0.5, 1.0, 1.5, 2.0 and 2.5 s

    ASSERT_TRUE(g.h.Tap(paths::kShowMeCatcher));
    EXPECT_FALSE(show->IsBusy());
    const int stopped = Contains::Moves(e());
    const KlondikePosition last = ReadTableForSolver(e());
    // Long enough for about three more moves if the tap had not stopped the play.
    g.h.RunSeconds(1.5);
    EXPECT_EQ(Contains::Moves(e()), stopped);

    TouchEventSystem::Instance(e())->TouchUndo();
    ASSERT_TRUE(g.h.RunUntil([&] { return g.Manager()->IsGameReady(); }, 5));
    g.h.Frame(10);
    const KlondikePosition undone = ReadTableForSolver(e());
    // Which piles an undo changes depends on the move taken back: a stock tap alters stock and
    // waste but no column. A difference in any of them is enough.
    EXPECT_TRUE(undone.columns != last.columns || undone.stock != last.stock || undone.waste != last.waste ||
                undone.foundations != last.foundations);

    // Asked again, it plays on to the win by itself.
    show->ShowMe();
    ASSERT_TRUE(g.RunUntilWorkersAnswer([&] { return show->IsPlaying(); }));
    EXPECT_TRUE(g.h.RunUntil([&] { return WinPanelOpen(); }, 300));
}

TEST_F(Extras, ShowMeSaysSoWhenThereIsNoWinningLine) {
    NumberedDeals::RequestDeal(e(), kLostHardDeal);
    // Hard matters here, because the deal is known to be lost only when drawing three.
    ASSERT_TRUE(g.Start(true));
    ShowMeSystem::Instance(e())->ShowMe();
    auto* text = g.h.FindComponent<engine::Text>(paths::kShowMeMessage);
    ASSERT_NE(text, nullptr);
    // The text object can be found while it is hidden, so the message must be both visible and the
    // right one.
    EXPECT_TRUE(g.RunUntilWorkersAnswer(
        [&] { return text->gameObject().activeInHierarchy() && text->text() == ShowMeSystem::kNoLine; }));
    EXPECT_FALSE(ShowMeSystem::Instance(e())->IsBusy());
}

TEST_F(Extras, WinnableDealsOnlyIsOffByDefaultPersistsAndDealsAProvedWinnableDeal) {
    EXPECT_FALSE(WinnableDeals::IsOn(e()));
    ASSERT_TRUE(g.Start(false));
    // The switch in the options dialog.
    auto* dialogs = DialogSystem::Instance(e());
    ASSERT_NE(dialogs, nullptr);
    TouchEventSystem::Instance(e())->TouchDialogOptions();
    g.h.Frame(30);
    ASSERT_TRUE(dialogs->dialogOptions);
    engine::GameObject* content = dialogs->dialogOptions->Content_Default.Get();
    ASSERT_NE(content, nullptr);
    engine::GameObject* sw = content->Find(std::string(paths::kWinnableRow) + "/Switch");
    ASSERT_NE(sw, nullptr);
    ASSERT_TRUE(g.h.Tap(*sw));
    EXPECT_TRUE(WinnableDeals::IsOn(e()));
    dialogs->dialogOptions->Hide();
    g.h.Frame(30);

    // The next game is dealt from a number the solver has proved winnable for the chosen mode.
    ASSERT_TRUE(Restart());
    // The deal may have to wait for a worker to prove a number, which takes real time. If
    // ChooseMode runs out of headless frames first, the second wait gives the workers wall-clock
    // time to finish.
    ASSERT_TRUE(g.ChooseMode(true) || g.RunUntilWorkersAnswer([&] { return g.Manager()->IsGameReady(); }));
    const WinnableDeals* w = WinnableDeals::Instance(e());
    ASSERT_NE(w, nullptr);
    // 3 is the draw count of hard mode, chosen above; the game must use the number found for that
    // mode.
    EXPECT_EQ(NumberedDeals::CurrentDeal(e()), w->Found(3));
    KlondikeSolver solver;
    // Solves the dealt table itself once more, so the check does not rest on the number alone.
    EXPECT_EQ(solver.Solve(ReadTableForSolver(e()), 3).verdict, SolverResult::Verdict::Winnable);
    g.h.Frame();
    EXPECT_EQ(DealLabel(), NumberedDeals::Label(NumberedDeals::CurrentDeal(e())));
}

}  // namespace
}  // namespace solver_test
