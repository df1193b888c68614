/*
 * Fills the result panel at the end of a solitaire game and paints it in the card theme.
 * BuildResultFigures lays out empty texts and hidden badges and stores references to them in a
 * ResultFigures component. On each enable, Fill takes one snapshot from Gather and turns it into
 * texts and badge visibility, then LateUpdate compares the theme with the last one painted and
 * calls ApplyTheme when they differ. Text and colour stay separate, so a theme change repaints
 * without gathering the figures again.
 */
#include "app/solitaire_result_figures.h"

#include <cstdio>

#include "app/assets.h"
#include "app/solitaire_extras.h"
#include "app/solitaire_kit.h"
#include "common/ui_kit.h"
#include "solitaire/flow/game_manager.h"
#include "solitaire/flow/game_play.h"
#include "solitaire/flow/game_statistics.h"
#include "solitaire/flow/statistics_tracker.h"
#include "solitaire/flow/time_system.h"
#include "solitaire/screens/contains.h"

namespace app {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using Games::solitaire::Contains;
using Games::solitaire::Enums;
using Games::solitaire::FinishedGame;
using Games::solitaire::GameStatistics;
using Games::solitaire::ModeStatistics;
using Games::solitaire::NewRecords;
using Games::solitaire::StatisticsTracker;
using Games::ui::Rect;
using solitaire_kit::Label;
using solitaire_kit::WhiteLabel;
namespace paths = solitaire_result_paths;

constexpr Color kSoftInk = Color::Rgb8(0x5A, 0x66, 0x80);
constexpr Color kCandySoftInk = Color::Rgb8(0x9C, 0x55, 0x86);
constexpr Color kCandyPanel = Color::Rgb8(0xFF, 0xF0, 0xF6);
constexpr Color kCandyBadge = Color::Rgb8(0xFF, 0x8C, 0xC4);

// Columns of the three figures on the panel, and the rows of a column.
constexpr float kColumnX[3] = {-235, 0, 235};
// Columns sit 235 apart and are 220 wide, so neighbours keep a gap of 15 and the three span -345
// to 345 within the 800-wide root.
constexpr float kColumnWidth = 220;
constexpr float kCaptionY = 0;
constexpr float kValueY = -56;
constexpr float kBelowY = -120;

std::string Number(int n) { return std::to_string(n); }

// Drops the fraction just as Gather does for the game's own time, so 83.9 reads "01:23" in both
// the value and the best.
std::string Seconds(float s) { return ClockFigure(static_cast<int>(s)); }

// The game's own figures when it was counted, otherwise the table's as they stand.
struct Shown {
    int score = 0;
    int moves = 0;
    int seconds = 0;
    Enums::ModeGame mode = Enums::ModeGame::None;
    ModeStatistics before;
    ModeStatistics after;
    NewRecords records;
    // True only when the tracker handed over a finished game; Fill needs it before it may speak of
    // a streak that ended.
    bool counted = false;
};

// Prefers the finished game from the tracker. If the extras object, the tracker or the game is
// absent, it reads the score, moves, clock and mode from the running table instead.
Shown Gather(engine::Engine& e) {
    Shown s;
    const FinishedGame* game = nullptr;
    if (GameObject* extras = e.FindObject(solitaire_extras_paths::kExtras))
        if (auto* tracker = extras->GetComponent<StatisticsTracker>()) game = tracker->Finish();
    if (game) {
        s.score = game->score;
        s.moves = game->moves;
        s.seconds = static_cast<int>(game->seconds);
        s.mode = game->mode;
        s.before = game->before;
        s.after = game->after;
        s.records = game->records;
        s.counted = true;
        return s;
    }
    s.score = Contains::Score(e);
    s.moves = Contains::Moves(e);
    if (auto* clock = Games::solitaire::TimeSystem::Instance(e))
        s.seconds = clock->Hour * 3600 + clock->Minute * 60 + clock->Second;
    if (auto* gm = Games::solitaire::GameManager::Instance(e)) s.mode = gm->ModeGame;
    // Needs the mode set just above. With nothing counted, before and after are the same
    // statistics, so no change can be read from them.
    s.before = s.after = GameStatistics::Read(e, s.mode);
    return s;
}

// Empty text also deactivates the label's object, so callers hide a line by passing "" and the
// next non-empty text brings it back.
void SetText(const Ref<engine::Text>& t, const std::string& text) {
    if (auto* label = t.Get()) {
        label->SetText(text);
        label->gameObject().SetActive(!text.empty());
    }
}

void SetShown(const Ref<GameObject>& o, bool on) {
    if (auto* g = o.Get()) g->SetActive(on);
}

// A glossy pill with white text: the mark of a record.
GameObject& Badge(engine::Engine& e, GameObject& parent, const std::string& name, const std::string& text,
                  Vec2 pos, Vec2 size, Ref<engine::Image>& image) {
    GameObject& o = Rect(parent, name, pos, size);
    auto& img = Img(e, o, "button_yellow", true);
    img.raycastTarget = false;
    image = Ref<engine::Image>(img);
    // The label scales with the pill: a size of 214 by 60 gives a font of 30 in a box 180 wide and
    // 43.2 high.
    WhiteLabel(o, "Label", text, size.y * 0.5f, {0, 3}, {size.x - 34, size.y * 0.72f});
    return o;
}

}  // namespace

std::string ClockFigure(int seconds) {
    // A negative count would give negative remainders and print minus signs, so it shows as
    // "00:00".
    if (seconds < 0) seconds = 0;
    char text[32];
    const int h = seconds / 3600;
    // Hours appear only from 3600 up: 3725 gives "01:02:05", while 3599 gives "59:59". Below an
    // hour the minutes need no wrap, as they stay under 60.
    if (h > 0)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void ResultFigures::OnEnable() {
    Fill();
    // No theme has the value -1, so the LateUpdate call that follows repaints at once, before the
    // panel waits for a frame.
    theme_ = -1;
    LateUpdate();
}

void ResultFigures::LateUpdate() {
    // The theme can change under the panel (the options dialog opens over it).
    auto* play = Games::solitaire::GamePlay::Instance(engine());
    const Enums::Themes t = play ? play->GameThemes : Contains::CurrentStyle(engine());
    // Any style other than Candy gets the classic look.
    const int theme = t == Enums::Themes::Candy ? 1 : 0;
    if (theme == theme_) return;
    theme_ = theme;
    ApplyTheme(theme == 1);
}

void ResultFigures::Fill() {
    const Shown s = Gather(engine());
    const std::array<std::string, 3> values = {Number(s.score), Number(s.moves), ClockFigure(s.seconds)};
    const ModeStatistics& st = s.after;
    // The records standing once this game is counted: a win below them leaves them as they were.
    const std::array<std::string, 3> bests = {Number(st.bestScore), Number(st.fewestMoves),
                                              Seconds(st.bestTime)};
    const std::array<bool, 3> broken = {s.records.score, s.records.moves, s.records.time};
    // Both badges depend on win, so a lost game shows neither, whatever the records say.
    const bool first = win && s.records.firstWin;
    for (size_t i = 0; i < figures.size(); ++i) {
        SetText(figures[i].value, values[i]);
        const bool badge = win && broken[i];
        SetShown(figures[i].newBest, badge);
        // The standing best shares its row with the badges, so it gives way to a column's own
        // badge and, in all three columns, to the first-win badge. It also stays hidden while the
        // mode has no win, when there is no best to show.
        SetText(figures[i].best, badge || first || st.won <= 0 ? "" : "Best: " + bests[i]);
    }
    SetShown(firstWin, first);

    const std::string mode = GameStatistics::ModeName(s.mode);
    if (auto* rule = divider.Get()) rule->gameObject().SetActive(!mode.empty());
    // Without a mode name the statistics have nothing to refer to, so the divider and both lines
    // under it are hidden.
    if (mode.empty()) {
        SetText(played, "");
        SetText(streak, "");
        return;
    }
    SetText(played, mode + " \u00B7 Won " + Number(st.won) + " of " + Number(st.played));
    // A win shows the streaks. A counted loss that took the streak from, say, 4 to 0 shows "Win
    // streak of 4 ended"; other cases fall back to the win rate.
    if (win)
        SetText(streak,
                "Win streak " + Number(st.currentStreak) + " \u00B7 Longest " + Number(st.longestStreak));
    else if (s.counted && s.before.currentStreak > 0 && st.currentStreak == 0)
        SetText(streak, "Win streak of " + Number(s.before.currentStreak) + " ended");
    else
        SetText(streak, "Win rate " + Number(st.WinRatePercent()) + "%");
}

void ResultFigures::ApplyTheme(bool candy) {
    const Color soft = candy ? kCandySoftInk : kSoftInk;
    for (Figure& f : figures) {
        if (auto* t = f.caption.Get()) t->SetColor(soft);
        if (auto* t = f.best.Get()) t->SetColor(soft);
    }
    if (auto* t = streak.Get()) t->SetColor(soft);
    if (auto* d = divider.Get()) d->SetColor(soft.WithAlpha(0.3f));
    if (auto* p = panel.Get()) {
        // The name joins outcome and theme, as in "result_panel_lose_candy"; these must match the
        // sprite names in the art library.
        p->SetSprite(Sprite(
            engine(), std::string(win ? "result_panel_win" : "result_panel_lose") + (candy ? "_candy" : "")));
        p->SetColor(candy ? kCandyPanel : Color::White());
    }
    // Candy marks its records in sugar pink; the classic table in gold.
    engine::SpritePtr pill = Sprite(engine(), candy ? "button_grey" : "button_yellow");
    auto paint = [&](const Ref<engine::Image>& r) {
        if (auto* img = r.Get()) {
            img->SetSprite(pill);
            img->SetColor(candy ? kCandyBadge : Color::White());
        }
    };
    for (Figure& f : figures) paint(f.newBestImage);
    paint(firstWinImage);
}

ResultFigures& BuildResultFigures(engine::Engine& e, GameObject& panel, engine::Image& panelImage, bool win) {
    GameObject& root = Rect(panel, paths::kFigures, {0, 0}, {800, 700});
    auto& c = root.AddComponent<ResultFigures>();
    // Fill and ApplyTheme both read this flag, so it has to be set before the panel is shown with
    // its result.
    c.win = win;
    c.panel = Ref<engine::Image>(panelImage);
    constexpr std::array<const char*, 3> kCaptions = {"Score", "Moves", "Time"};
    for (size_t i = 0; i < c.figures.size(); ++i) {
        // Object names come from the shared path constants, so code that looks figures up by path
        // depends on them.
        GameObject& col = Rect(root, paths::kFigureNames[i], {kColumnX[i], 0}, {kColumnWidth, 300});
        ResultFigures::Figure& f = c.figures[i];
        f.caption =
            Ref<engine::Text>(Label(col, "Caption", kCaptions[i], 36, {0, kCaptionY}, {kColumnWidth, 46}));
        f.value = Ref<engine::Text>(
            Label(col, paths::kValue, "", 64, {0, kValueY}, {kColumnWidth, 80}, Games::ui::kInk, true));
        f.best = Ref<engine::Text>(Label(col, paths::kBest, "", 32, {0, kBelowY}, {kColumnWidth, 50}));
        f.newBest = Ref<GameObject>(
            Badge(e, col, paths::kNewBest, "New best!", {0, kBelowY}, {214, 60}, f.newBestImage));
        // Badges start hidden; Fill decides on each opening which to show.
        f.newBest->SetActive(false);
    }
    // Hangs on the root rather than a column, centred on the row of the bests. At 66 high it
    // reaches down to -153, clear of the divider at -172.
    GameObject& first = Badge(e, root, "FirstWin", "First win!", {0, kBelowY}, {330, 66}, c.firstWinImage);
    c.firstWin = Ref<GameObject>(first);
    first.SetActive(false);
    GameObject& line = Rect(root, "Divider", {0, -172}, {600, 4});
    auto& rule = Img(e, line, "white");
    rule.raycastTarget = false;
    c.divider = Ref<engine::Image>(rule);
    c.played = Ref<engine::Text>(Label(root, "Played", "", 42, {0, -212}, {640, 54}, Games::ui::kInk, true));
    c.streak = Ref<engine::Text>(Label(root, "Streak", "", 36, {0, -262}, {640, 48}));
    return c;
}

}  // namespace app
