/*
 * Adds the numbered-deal label, the "Show me" message and tap catcher, the replay buttons and the
 * statistics panel to an overlay that must already exist. BuildSolitaireExtras lays everything out
 * once; after that the parts meet through the engine, with button handlers looking up systems and
 * objects at the moment of a tap. Handlers that keep a component hold a Ref and test it first. The
 * options dialog is extended indirectly: its template is wrapped so that ExtendOptions runs after
 * the original builder. The Statistics button added there finds the hidden panel by path and calls
 * Show, which refits, recolours and rereads it.
 */
#include "app/solitaire_extras.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "app/assets.h"
#include "app/solitaire_kit.h"
#include "app/solitaire_result_figures.h"
#include "app/solitaire_scenes.h"
#include "common/ui_kit.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "solitaire/flow/game_play.h"
#include "solitaire/flow/game_statistics.h"
#include "solitaire/flow/numbered_deals.h"
#include "solitaire/flow/show_me_system.h"
#include "solitaire/flow/statistics_tracker.h"
#include "solitaire/flow/winnable_deals.h"
#include "solitaire/screens/dialog_system.h"
#include "solitaire/screens/hud_system.h"
#include "solitaire/screens/touch_event_system.h"

namespace app {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using Games::solitaire::Enums;
using Games::solitaire::GameStatistics;
using Games::solitaire::ModeStatistics;
namespace paths = solitaire_extras_paths;

using Games::ui::kInk;
using solitaire_kit::Label;
using solitaire_kit::SwitchRow;
using solitaire_kit::WhiteLabel;

using Games::ui::Rect;

// The caption scales with the button's height up to a cap of 52: a height of 120 gives 48, while
// 140 would give 56 and is held at 52. Its box stays 50 units narrower than the button, so long
// texts keep off the rounded ends.
engine::Button& Button(engine::Engine& e, GameObject& parent, const std::string& name,
                       const std::string& colour, const std::string& text, Vec2 pos, Vec2 size,
                       std::function<void()> fn) {
    GameObject& o = Rect(parent, name, pos, size);
    auto& img = Img(e, o, "button_" + colour, true);
    WhiteLabel(o, "Label", text, std::min(52.f, size.y * 0.4f), {0, 6}, {size.x - 50, size.y * 0.7f});
    auto& b = o.AddComponent<engine::Button>();
    b.targetGraphic = Ref<engine::Graphic>(img);
    b.onClick.Add(std::move(fn));
    return b;
}

// The same clock as the table's and the result panel's; a stored time out of range (a damaged
// statistics file) shows as the nearest one that fits.
std::string Clock(float seconds) {
    // 999 hours are 3,596,400 seconds, which both a float and an int hold exactly. The finite test
    // has to come before the cast, because clamp lets a NaN through and converting that to int is
    // undefined; NaN and the infinities become 0.
    constexpr float kLongest = 999.f * 3600.f;
    return ClockFigure(static_cast<int>(std::clamp(std::isfinite(seconds) ? seconds : 0.f, 0.f, kLongest)));
}

// Shows the deal on the table.
class DealNumberLabel : public engine::Component {
public:
    Ref<engine::Text> text;
    void Update() override {
        const uint64_t n = Games::solitaire::NumberedDeals::CurrentDeal(engine());
        // The text is rewritten only when the number changes. With no label the method leaves
        // before recording the number, so a label set later still gets it.
        if (n == shown_ || !text) return;
        shown_ = n;
        text->SetText(n == 0 ? "" : Games::solitaire::NumberedDeals::Label(n));
    }

private:
    // Starts at a value unlike 0, so the first Update writes the label even when there is no
    // numbered deal and it must be blank.
    uint64_t shown_ = ~uint64_t{0};
};

// The candy dialogs' body and ribbon tints.
constexpr Color kCandyBody = Color::Rgb8(0xFF, 0xF0, 0xF6);
constexpr Color kCandyRibbon = Color::Rgb8(0xFF, 0x9E, 0xC8);
// Taken off the canvas's whole width and whole height, so a centred panel keeps 30 units free on
// each side.
constexpr float kFitMargin = 60;

// The statistics of both modes, with a reset that asks first.
class StatisticsPanel : public engine::Component {
public:
    // Object names of the values. The index ties together this list, kCaptions, the rows laid out
    // by BuildStatisticsPanel and the strings made in Refresh, so a new line has to go in at the
    // same place in all of them.
    static constexpr std::array<const char*, 7> kLines = {"Played",      "Won",      "Streak",   "BestScore",
                                                          "FewestMoves", "BestTime", "TotalTime"};
    static constexpr std::array<const char*, 7> kCaptions = {
        "Played", "Won", "Streak (longest)", "Best score", "Fewest moves", "Best time", "Total time"};
    // Indexed by mode, then line: 0 is Easy and 1 is Hard, in the builder as in Refresh.
    std::array<std::array<Ref<engine::Text>, 7>, 2> values;
    Ref<GameObject> confirm;
    // Hidden together with the close button while the question shows, since all of them share one
    // strip at the bottom of the box.
    Ref<GameObject> resetButton;
    Ref<GameObject> closeButton;
    Ref<GameObject> box;
    Ref<engine::Image> body;
    Ref<engine::Image> ribbon;

    // The subscription is bound to this component, so OnDestroy must take it back. Show fits the
    // panel itself and does not depend on a screen change having been heard.
    void Start() override { engine().ScreenChanged.Add<&StatisticsPanel::Fit>(*this); }
    void OnDestroy() override { engine().ScreenChanged.Remove<&StatisticsPanel::Fit>(*this); }

    // Serves both to open the panel and to return from the reset question, so it puts the bottom
    // buttons back as well as the figures. Moving to the last place among its siblings draws it
    // over the rest of the overlay.
    void Show() {
        Fit();
        // Dressed like the dialogs of the theme in use.
        auto* play = Games::solitaire::GamePlay::Instance(engine());
        // Without a game controller the panel takes the plain look.
        const bool candy = play && play->GameThemes == Enums::Themes::Candy;
        if (body) body->SetColor(candy ? kCandyBody : Color::White());
        if (ribbon) ribbon->SetColor(candy ? kCandyRibbon : Color::White());
        Refresh();
        if (confirm) confirm->SetActive(false);
        if (resetButton) resetButton->SetActive(true);
        if (closeButton) closeButton->SetActive(true);
        gameObject().SetActive(true);
        gameObject().SetAsLastSibling();
    }
    void Hide() { gameObject().SetActive(false); }
    // The panel is taller than a landscape screen: it shrinks to fit the canvas, never grows.
    void Fit() {
        GameObject* b = box.Get();
        GameObject* overlay = engine().FindObject(solitaire_paths::kOverlay);
        auto* canvas = overlay ? overlay->GetComponent<engine::Canvas>() : nullptr;
        if (!b || !canvas) return;
        const Vec2 room = canvas->Size() - Vec2{kFitMargin, kFitMargin};
        // The size is the unscaled one, so fitting again never multiplies an earlier scale. On a
        // 1920x1080 canvas the room is 1860x1020 and the 980x1240 box gets min(1, 1.90, 0.82) =
        // 0.82; on 1080x1920 both ratios exceed 1 and it keeps its full size.
        const Vec2 size = b->transform().sizeDelta();
        const float k = std::min({1.f, room.x / size.x, room.y / size.y});
        b->transform().SetLocalScale({k, k, 1});
    }
    // Only swaps the buttons for the question; nothing is erased until ConfirmReset gets a yes.
    void AskReset() {
        if (confirm) confirm->SetActive(true);
        if (resetButton) resetButton->SetActive(false);
        if (closeButton) closeButton->SetActive(false);
    }
    // A yes clears both modes, whichever is being played. Either answer ends in Show, which
    // rereads the figures and hides the question.
    void ConfirmReset(bool yes) {
        if (yes) {
            GameStatistics::Reset(engine(), Enums::ModeGame::Easy);
            GameStatistics::Reset(engine(), Enums::ModeGame::Hard);
        }
        Show();
    }
    void Refresh() {
        for (int m = 0; m < 2; ++m) {
            const ModeStatistics s =
                GameStatistics::Read(engine(), m == 0 ? Enums::ModeGame::Easy : Enums::ModeGame::Hard);
            // The best score, fewest moves and best time mean nothing before a first win, so they
            // show a dash. The total time also counts without one. A current streak of 3 with a
            // longest of 5 reads "3 (5)".
            const bool any = s.won > 0;
            const std::array<std::string, 7> v = {
                std::to_string(s.played),
                std::to_string(s.won) + " (" + std::to_string(s.WinRatePercent()) + "%)",
                std::to_string(s.currentStreak) + " (" + std::to_string(s.longestStreak) + ")",
                any ? std::to_string(s.bestScore) : "-",
                any ? std::to_string(s.fewestMoves) : "-",
                any ? Clock(s.bestTime) : "-",
                Clock(s.totalTime)};
            for (size_t i = 0; i < v.size(); ++i)
                if (values[m][i]) values[m][i]->SetText(v[i]);
        }
    }
};

// Builds the panel once and leaves it hidden. The handlers capture a Ref to the panel, not a plain
// reference, so a tap after its destruction does nothing.
void BuildStatisticsPanel(engine::Engine& e, GameObject& overlay) {
    GameObject& root = overlay.CreateChild("Statistics");
    root.transform().Stretch();
    auto& tint = root.AddComponent<engine::Image>();
    tint.SetColor(Color(0.04f, 0.06f, 0.14f, 0.7f));  // also keeps taps off the table
    auto& panel = root.AddComponent<StatisticsPanel>();
    Ref<StatisticsPanel> self(panel);
    GameObject& box = Rect(root, "Panel", {0, 0}, {980, 1240});
    panel.box = Ref<GameObject>(box);
    panel.body = Ref<engine::Image>(Img(e, box, "panel", true));
    GameObject& ribbon = Rect(box, "Header", {0, 560}, {640, 120});
    panel.ribbon = Ref<engine::Image>(Img(e, ribbon, "panel_header", true));
    WhiteLabel(ribbon, "Title", "Statistics", 58, {0, 8}, {480, 84});
    const std::array<const char*, 2> modes = {"Easy", "Hard"};
    for (int m = 0; m < 2; ++m) {
        // The columns are as tall as the box and centred on it, so a height inside a column equals
        // the same height in the box. That is why the values and the captions line up with one
        // formula.
        GameObject& col = Rect(box, modes[m], {m == 0 ? 120.f : 340.f, 0}, {200, 1240});
        Label(col, "Title", m == 0 ? "Easy" : "Hard", 44, {0, 430}, {200, 70}, kInk, true);
        for (size_t i = 0; i < StatisticsPanel::kLines.size(); ++i)
            panel.values[m][i] = Ref<engine::Text>(Label(col, StatisticsPanel::kLines[i], "", 40,
                                                         {0, 340 - 95.f * static_cast<float>(i)}, {210, 70}));
    }
    // Rows step down by 95 from 340, so the seventh sits at 340 - 570 = -230. Its lower edge,
    // -265, stays clear of the bottom buttons, whose tops are at -405.
    for (size_t i = 0; i < StatisticsPanel::kCaptions.size(); ++i)
        Label(box, std::string("Caption") + StatisticsPanel::kLines[i], StatisticsPanel::kCaptions[i], 38,
              {-230, 340 - 95.f * static_cast<float>(i)}, {420, 70})
            .alignment = engine::TextAnchor::MiddleLeft;
    auto& reset = Button(e, box, "ResetButton", "red", "Reset", {-220, -470}, {360, 130}, [self] {
        if (self) self->AskReset();
    });
    panel.resetButton = Ref<GameObject>(reset.gameObject());
    // Spans the strip of the Reset and Close buttons, which AskReset therefore hides.
    GameObject& confirm = Rect(box, "Confirm", {0, -470}, {900, 130});
    Label(confirm, "Question", "Reset all statistics?", 40, {-230, 0}, {400, 90}, kInk, true);
    Button(e, confirm, "YesButton", "green", "Yes", {100, 0}, {200, 120}, [self] {
        if (self) self->ConfirmReset(true);
    });
    Button(e, confirm, "NoButton", "orange", "No", {320, 0}, {200, 120}, [self] {
        if (self) self->ConfirmReset(false);
    });
    panel.confirm = Ref<GameObject>(confirm);
    auto& close = Button(e, box, "CloseButton", "blue", "Close", {250, -470}, {340, 130}, [self] {
        if (self) self->Hide();
    });
    panel.closeButton = Ref<GameObject>(close.gameObject());
    confirm.SetActive(false);
    root.SetActive(false);
}

// The options dialog gains the winnable-deals switch and the statistics button in each layout.
void ExtendOptions(engine::Engine& e, GameObject& dialog) {
    auto* d = dialog.GetComponent<Games::solitaire::DialogOptions>();
    if (!d) return;
    // Both layouts get their own switch and button, so the extras are there whichever theme's
    // layout is in use.
    for (const Ref<GameObject>& content : {d->Content_Default, d->Content_Candy}) {
        if (!content) continue;
        auto& toggle = SwitchRow(e, *content, paths::kWinnableRow, "Winnable deals only", -370, 44);
        // The stored setting goes in before the listener is added, so building the dialog does not
        // write it back.
        toggle.SetIsOn(Games::solitaire::WinnableDeals::IsOn(e), false);
        toggle.onValueChanged.Add([&e](bool on) { Games::solitaire::WinnableDeals::SetOn(e, on); });
        // The themes button makes room beside it: its icon and label move with its new width.
        if (GameObject* themes = content->Find("ThemesButton")) {
            // Only the width and the horizontal place change. At 400 wide and centred on -210 the
            // button ends at -10, and the Statistics button begins at 10, leaving a gap of 20.
            const Vec2 was = themes->transform().sizeDelta();
            const Vec2 now{400, was.y};
            themes->transform().SetSizeDelta(now);
            themes->transform().SetAnchoredPosition({-210, themes->transform().anchoredPosition().y});
            // The room kept for the icon follows the height. For a height of 140 it is 100.8: the
            // icon's centre lands at -119.6, and the label is 249.2 wide, centred on 50.4.
            const float left = now.y * 0.72f;
            if (GameObject* icon = themes->Find("Icon"))
                icon->transform().SetAnchoredPosition({-now.x / 2 + 30 + now.y * 0.36f, 4});
            if (GameObject* label = themes->Find("Label")) {
                label->transform().SetSizeDelta({now.x - left - 50, now.y * 0.7f});
                label->transform().SetAnchoredPosition({left / 2, 6});
            }
        }
        Button(e, *content, paths::kStatisticsButton, "blue", "Statistics", {210, -230}, {400, 140}, [&e] {
            if (GameObject* s = e.FindObject(paths::kStatistics))
                if (auto* panel = s->GetComponent<StatisticsPanel>()) panel->Show();
        });
    }
}

constexpr const char* kReplayQuestion = "Play this deal again from the start?";

// Restarts on the deal on the table.
void ReplayDeal(engine::Engine& e) {
    // The deal has to be requested before the restart, which would otherwise begin without the
    // request. No question is asked here: callers confirm or check first.
    Games::solitaire::NumberedDeals::RequestDeal(e, Games::solitaire::NumberedDeals::CurrentDeal(e));
    if (auto* t = Games::solitaire::TouchEventSystem::Instance(e)) t->DoRestartGame();
}

}  // namespace

void BuildSolitaireExtras(engine::Engine& e) {
    GameObject& extras = e.CreateObject(paths::kExtras);
    extras.AddComponent<Games::solitaire::StatisticsTracker>();
    extras.AddComponent<Games::solitaire::WinnableDeals>();
    auto& showMe = extras.AddComponent<Games::solitaire::ShowMeSystem>();
    GameObject* overlay = e.FindObject(solitaire_paths::kOverlay);
    // The systems above exist even without an overlay; only what is drawn on it is left out.
    if (!overlay) return;

    // First on the overlay: the mode panel, the menu and the dialogs cover it; the result panels
    // leave room for it.
    GameObject& deal = overlay->CreateChild("DealNumber");
    deal.SetAsFirstSibling();
    // Anchored and pivoted at the bottom centre, the label stays 12 units above the lower edge
    // whatever the canvas height.
    deal.transform().SetAnchors({0.5f, 0}, {0.5f, 0});
    deal.transform().SetPivot({0.5f, 0});
    deal.transform().SetSizeDelta({600, 60});
    deal.transform().SetAnchoredPosition({0, 12});
    auto& dealText = deal.AddComponent<engine::Text>();
    dealText.SetFontSize(34);
    dealText.SetColor(Color(1, 1, 1, 0.8f));
    dealText.outlineWidth = 2;
    dealText.outlineColor = Color(0, 0, 0, 0.35f);
    // The updater sits on the extras object and reaches the label through its Ref.
    extras.AddComponent<DealNumberLabel>().text = Ref<engine::Text>(dealText);

    auto& message = Label(*overlay, "ShowMeMessage", "", 46, {0, 260}, {900, 100}, Color::White(), true);
    message.outlineWidth = 3;
    message.outlineColor = Color(0, 0, 0, 0.5f);
    message.gameObject().SetActive(false);
    showMe.message = Ref<engine::Text>(message);
    GameObject& catcher = overlay->CreateChild("ShowMeCatcher");
    catcher.transform().Stretch();
    // Invisible, but the image gives the button an area to be tapped across the whole overlay.
    catcher.AddComponent<engine::Image>().SetColor(Color::Clear());
    {
        Ref<Games::solitaire::ShowMeSystem> sys(showMe);
        auto& b = catcher.AddComponent<engine::Button>();
        // No shrinking on press, as there is nothing to see.
        b.pressedScale = 1;
        b.onClick.Add([sys] {
            if (sys) sys->Stop();
        });
    }
    // Must start hidden, or it would take the taps meant for the table.
    catcher.SetActive(false);
    showMe.catcher = Ref<GameObject>(catcher);

    // "Show me" and "Replay deal" under the settings menu's buttons: the menu grows upwards from its
    // bottom edge.
    if (GameObject* menu = overlay->Find("SettingsMenu")) {
        // The old size is kept because the new buttons are placed from it. With a height of 900
        // the menu becomes 1200 tall, and a child at 300 moves to 450, still 150 below the top
        // edge.
        const Vec2 size = menu->transform().sizeDelta();
        constexpr float kGrow = 300;
        menu->transform().SetSizeDelta({size.x, size.y + kGrow});
        // Its children sit relative to its centre: up by half the growth, they keep their place at
        // the top and the new buttons take the room beneath.
        for (size_t i = 0; i < menu->ChildCount(); ++i) {
            // This runs before the new buttons are created; otherwise they would be shifted too.
            engine::Transform& t = menu->Child(i).transform();
            t.SetAnchoredPosition(t.anchoredPosition() + Vec2{0, kGrow / 2});
        }
        Ref<Games::solitaire::ShowMeSystem> sys(showMe);
        // Shared by both new buttons. It looks the menu up at each tap and does nothing if the
        // menu, its animator or the touch system is absent.
        auto hideMenu = [&e] {
            // The menu slides away as for its other commands.
            if (GameObject* m = e.FindObject(std::string(solitaire_paths::kOverlay) + "/SettingsMenu"))
                if (auto* a = m->GetComponent<engine::Animator>())
                    if (auto* t = Games::solitaire::TouchEventSystem::Instance(e))
                        t->TouchHideMenuSettings(a);
        };
        // Measured from the old height, this button's centre ends up 300 above the new bottom edge
        // and the replay button's 150 above it.
        Button(e, *menu, "ShowMeButton", "green", "Show me", {0, -size.y / 2 + 150}, {620, 130},
               [sys, hideMenu] {
                   hideMenu();
                   if (sys) sys->ShowMe();
               });
        // A game may be under way here, so the replay is handed to a yes/no question instead of
        // starting at once.
        Button(e, *menu, "ReplayButton", "blue", "Replay deal", {0, -size.y / 2}, {620, 130}, [&e, hideMenu] {
            hideMenu();
            auto* d = Games::solitaire::DialogSystem::Instance(e);
            if (!d) return;
            d->ShowYesNo(Games::solitaire::TouchEventSystem::kRestartTitle, kReplayQuestion,
                         [&e] { ReplayDeal(e); });
        });
    }
    // The result panels offer the same deal again beside a new one.
    if (GameObject* result = overlay->Find("Result"))
        Button(e, *result, "ReplayButton", "blue", "Replay deal", {0, -590}, {480, 140}, [&e] {
            auto* hud = Games::solitaire::HudSystem::Instance(e);
            // Taps are ignored until the HUD reports that a restart is ready. No question is
            // needed, as this button belongs to the result panel.
            if (!hud || !hud->IsReadyRestart) return;
            ReplayDeal(e);
        });

    BuildStatisticsPanel(e, *overlay);

    // The dialog system is not awake yet while the scene is being built: found by its object.
    GameObject* dialogsObj = overlay->Find("Dialogs");
    if (auto* dialogs = dialogsObj ? dialogsObj->GetComponent<Games::solitaire::DialogSystem>() : nullptr) {
        // The original template is copied before the member is replaced, so the wrapper calls it
        // and not itself. It runs first because ExtendOptions needs the dialog component and its
        // layouts in place.
        engine::Prefab base = dialogs->templateDialogOptions;
        dialogs->templateDialogOptions = [&e, base](GameObject& o) {
            if (base) base(o);
            ExtendOptions(e, o);
        };
    }
}

}  // namespace app
