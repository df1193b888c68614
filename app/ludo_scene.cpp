/*
 * Puts together the whole playable Ludo scene in code: sounds, managers, five views, their popups
 * and the controller that holds the views. Small builders make buttons, labels, inputs, views and
 * popups, and BuildLudo runs the larger ones in a fixed order, passing a Scene record through
 * which later steps reach what earlier ones made. Afterwards a few components keep working: the
 * layouts answer size changes, and the late-update helpers adjust pictures and the game-over panel
 * to the current state. Much of the wiring goes by object name, so a name used in a builder often
 * has to match a lookup elsewhere.
 */
#include "app/ludo_scene.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_manager.h"
#include "app/assets.h"
#include "app/ludo_board_layout.h"
#include "app/ludo_scene_paths.h"
#include "audio/sound_manager.h"
#include "common/ui_kit.h"
#include "engine/audio.h"
#include "engine/draw_ahead.h"
#include "engine/ui.h"
#include "ludo/board/board.h"
#include "ludo/match/board_manager.h"
#include "ludo/match/game_manager.h"
#include "ludo/screens/button_ui.h"
#include "ludo/screens/confetti_burst.h"
#include "ludo/screens/game_start_ui_animation.h"
#include "ludo/screens/player_selection_button_ui.h"
#include "ludo/screens/pop_up_game_over.h"
#include "ludo/screens/pop_up_local_mode.h"
#include "ludo/screens/pop_up_settings.h"
#include "ludo/screens/pop_up_vs_computer_mode.h"
#include "ludo/screens/popup_exit.h"
#include "ludo/screens/popup_game_mode_selection.h"
#include "ludo/screens/view_advertisement.h"
#include "ludo/screens/view_controller.h"
#include "ludo/screens/view_exit.h"
#include "ludo/screens/view_in_play.h"
#include "ludo/screens/view_loading.h"
#include "ludo/screens/view_welcome.h"

namespace app {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using namespace Games::Ludo;
using Games::AdManager;

using Games::ui::kInk;
constexpr Color kSoftInk = Color::Rgb8(0x5A, 0x66, 0x80);
constexpr Color kTintColor = Color::Rgb8(0x0A, 0x10, 0x24);
// Set on the group around the tint and not on the tint image, so whatever alpha a popup gives its
// image is still scaled by this.
constexpr float kTintStrength = 0.62f;
constexpr float kButtonFont = 58;
constexpr Color kMark = Color::Rgb8(0xFF, 0xA8, 0x1E);  // the gold of a chosen option's ring

using ludo_paths::kColourNames;

// --- small builders ----------------------------------------------------------------------------------

using Games::ui::Rect;
using Games::ui::Stretched;

// Pins an object to a point of its parent (a corner, say) at an offset from it.
void AnchorAt(GameObject& o, Vec2 anchor, Vec2 offset) {
    // Equal anchors tie the object to a single point, so it keeps its size when the canvas
    // changes. From the top right corner (1, 1), an offset of (-100, -100) leads inwards.
    o.transform().SetAnchors(anchor, anchor);
    o.transform().SetAnchoredPosition(offset);
}

// Pictures let taps through unless asked otherwise, so an icon laid over a button does not swallow
// the button's clicks.
engine::Image& Picture(engine::Engine& e, GameObject& parent, const std::string& name,
                       const std::string& sprite, Vec2 pos, Vec2 size, bool raycast = false) {
    GameObject& o = Rect(parent, name, pos, size);
    auto& img = Img(e, o, sprite);
    img.raycastTarget = raycast;
    img.preserveAspect = true;
    return img;
}

engine::Text& Label(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                    Vec2 pos, Vec2 size, Color color = kInk, bool bold = false) {
    return Games::ui::Label(parent, name, text, fontSize, pos, size, color, bold, 18);
}

// White bold text with a dark rim, for labels on coloured buttons and ribbons.
engine::Text& ButtonLabel(GameObject& parent, const std::string& text, float fontSize, Vec2 pos, Vec2 size) {
    return Games::ui::RimmedLabel(parent, "Label", text, fontSize, pos, size, 18);
}

// Every button of the scene clicks.
engine::Button& Clicky(GameObject& o) {
    // ButtonClick is bound here, ahead of the caller's own action, which is then added to the
    // returned button. A button made without this helper would lack it.
    auto& button = o.AddComponent<engine::Button>();
    auto& click = o.AddComponent<ButtonUI>();
    button.onClick.Add<&ButtonUI::ButtonClick>(click);
    return button;
}

// A wide glossy button with an icon on the left and a label.
engine::Button& WideButton(engine::Engine& e, GameObject& parent, const std::string& name,
                           const std::string& colour, const std::string& icon, const std::string& text,
                           Vec2 pos, Vec2 size = {640, 150}) {
    GameObject& o = Rect(parent, name, pos, size);
    Img(e, o, "button_" + colour, true);
    const bool hasIcon = !icon.empty();
    if (hasIcon)
        Picture(e, o, "Icon", "icon_" + icon, {-size.x / 2 + 30 + size.y * 0.36f, 4},
                {size.y * 0.62f, size.y * 0.62f});
    // The icon takes room on the left, and the label is centred in what remains. For 640 by 150
    // the icon is 93 wide and ends at -189.5; left is 108, so the label is 472 wide, centred at
    // 54, and starts at -182. The font is the smaller of 58 and two fifths of the height, so a 130
    // high button gets 52.
    const float left = hasIcon ? size.y * 0.72f : 0;
    ButtonLabel(o, text, std::min(kButtonFont, size.y * 0.4f), {left / 2, 6},
                {size.x - left - 60, size.y * 0.7f});
    return Clicky(o);
}

// A round button carrying one icon.
engine::Button& RoundButton(engine::Engine& e, GameObject& parent, const std::string& name,
                            const std::string& sprite, const std::string& icon, Vec2 pos,
                            float diameter = 130) {
    GameObject& o = Rect(parent, name, pos, {diameter, diameter});
    Img(e, o, sprite);
    // The icon is a child named "Icon", which the settings popup looks up later. It is 56 percent
    // of the diameter and sits slightly above the middle: about 73 units wide and 4.5 up on a 130
    // unit button.
    Picture(e, o, "Icon", "icon_" + icon, {0, diameter * 0.035f}, {diameter * 0.56f, diameter * 0.56f});
    return Clicky(o);
}

// A name input: a white field with the typed name, a grey placeholder and the keyboard on tap.
engine::InputField& NameInput(engine::Engine& e, GameObject& parent, const std::string& name,
                              const std::string& hint, Vec2 pos, Vec2 size, const std::string& colour = "") {
    GameObject& o = Rect(parent, name, pos, size);
    Img(e, o, "name_field", true);
    float left = 34;
    if (!colour.empty()) {
        Picture(e, o, "Colour", "token_head_" + colour, {-size.x / 2 + 50, 0}, {48, 48});
        left = 88;
    }
    auto& field = o.AddComponent<engine::InputField>();
    field.characterLimit = 12;
    // The typed text and the placeholder share one box, so the hint stands where the name will
    // appear. A 600 by 112 field with a coloured head has left = 88, which gives a 482 by 88 box
    // centred at 29, clear of the head that ends at -226.
    const Vec2 box{size.x - left - 30, size.y - 24};
    const Vec2 at{-size.x / 2 + left + box.x / 2, 0};
    auto& text = Label(o, "Text", "", 46, at, box, kInk, true);
    text.alignment = engine::TextAnchor::MiddleLeft;
    text.overflow = engine::TextOverflow::Ellipsis;
    auto& ph = Label(o, "Placeholder", hint, 44, at, box, Color::Rgb8(0x9A, 0xA3, 0xB5));
    ph.alignment = engine::TextAnchor::MiddleLeft;
    field.textComponent = Ref<engine::Text>(text);
    field.placeholder = Ref<engine::Text>(ph);
    return field;
}

// Plain pointers into a freshly built view, for use while the scene is being put together.
// Whatever has to last longer is stored in a Ref instead.
struct ViewParts {
    GameObject* root = nullptr;
    GameObject* content = nullptr;
    engine::Camera* camera = nullptr;
};

// A view: its camera, the "UICanvas" canvas over that camera, and the sliding "ViewContent".
template <class View>
View& MakeView(engine::Engine& e, const std::string& name, int sortOrder, Color background, ViewParts& out) {
    // The camera depth and the canvas order get the same number, so a view stacks as a whole. The
    // scene uses 0 for the welcome and play views, 10 for the exit view, 20 for loading and 30 for
    // the advert.
    GameObject& root = e.CreateObject(name);
    auto& cam = root.AddComponent<engine::Camera>();
    cam.backgroundColor = background;
    cam.depth = sortOrder;
    // The layout components and the builders fetch the canvas through this name.
    GameObject& ui = root.CreateChild("UICanvas");
    auto& canvas = ui.AddComponent<engine::Canvas>();
    canvas.worldCamera = Ref<engine::Camera>(cam);
    canvas.sortOrder = sortOrder;
    canvas.screenMatch = engine::ScreenMatch::Expand;
    GameObject& content = Stretched(ui, "ViewContent");
    out = {&root, &content, &cam};
    return root.AddComponent<View>();
}

struct PopupParts {
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    engine::Text* title = nullptr;
};

// A popup: a full-canvas tint that traps touches, then the popup object with its panel and title ribbon.
template <class Popup>
Popup& MakePopup(engine::Engine& e, GameObject& content, engine::Camera& cam, const std::string& name,
                 const std::string& title, Vec2 panelSize, PopupParts& out) {
    // The tint is a sibling made before the popup: it covers the content built so far, lies
    // beneath the popup itself, and is left alone when the popup object is scaled or faded.
    GameObject& tintHolder = Stretched(content, name + "Tint");
    tintHolder.AddComponent<engine::FadeGroup>().SetAlpha(kTintStrength);
    GameObject& tintObj = Stretched(tintHolder, "Tint");
    auto& tint = Img(e, tintObj, "tint");
    tint.SetColor(kTintColor);

    GameObject& root = Rect(content, name, {0, 0}, panelSize);
    root.AddComponent<engine::FadeGroup>();
    auto& popup = root.AddComponent<Popup>();
    popup.tint = Ref<engine::Image>(tint);
    popup.camera = Ref<engine::Camera>(cam);
    popup.animationTime = 0.15f;

    GameObject& panel = Stretched(root, "Panel");
    Img(e, panel, "panel", true);
    // The ribbon's centre is 30 units below the panel's top edge and it is 130 high, so it sticks
    // out 35 above. It keeps 40 units clear at each side on a narrow panel and is never wider than
    // 760. GameOverLook finds it as "Header".
    GameObject& ribbon =
        Rect(root, "Header", {0, panelSize.y / 2 - 30}, {std::min(760.f, panelSize.x - 80), 130});
    Img(e, ribbon, "panel_header", true);
    auto& t = ButtonLabel(ribbon, title, 62, {0, 8}, {std::min(760.f, panelSize.x - 80) - 180, 90});
    out = {&root, &panel, &t};
    return popup;
}

// Mirrors a count button's "chosen" state (made non-interactable) in its picture.
class SelectionLook : public engine::Component {
public:
    Ref<engine::Button> button;
    Ref<PlayerSelectionButtonUI> look;
    // Polls the button late in the frame and touches the picture only on a change. known_ forces
    // the first pass through, since last_ has no meaning before it.
    void LateUpdate() override {
        if (!button || !look) return;
        const bool chosen = !button->interactable();
        if (known_ && chosen == last_) return;
        known_ = true;
        last_ = chosen;
        look->SetImage(chosen);
    }

private:
    bool known_ = false;
    bool last_ = false;
};

// Keeps the board square and whole: in a landscape window it grows and the dice move beside it; in a
// window near square, where the rows above and below would leave the board half the width, each
// player's die and name stand in a column beside the board's corner instead.
class InPlayLayout : public engine::Component {
public:
    Ref<GameObject> boardArea;
    Ref<engine::Canvas> canvas;
    void Start() override {
        engine().ScreenChanged.Add<&InPlayLayout::Apply>(*this);
        Apply();
    }
    void OnDestroy() override { engine().ScreenChanged.Remove<&InPlayLayout::Apply>(*this); }
    void Apply() {
        GameObject* area = boardArea.Get();
        engine::Canvas* c = canvas.Get();
        if (!area || !c) return;
        const Vec2 size = c->Size();
        // Landscape: the huds sit left and right of the board, at most 1030 board units from its centre.
        // The banner strip (150 units) sits at the bottom during a match; the board stays clear of it.
        const float k = std::min({1.75f, (size.y - 2 * 175.f) / 1020.f, (size.x / 2 - 30) / 1040.f});
        const bool beside = size.x > size.y && k >= 1.0f;
        // The ordinary arrangement, with dice above and below, never enlarges the board. A 1080 by
        // 1920 canvas gives 1.02 and 1.23, so the scale stays at 1.
        const float portrait = std::min(1.f, std::min(size.x / 1060.f, size.y / 1560.f));
        // Columns: 800 board units either side of the centre, the board's height plus the banner's.
        const float kColumns = std::min({1.75f, (size.y - 2 * 175.f) / 1020.f, size.x / 1640.f});
        // Columns must win by more than a tenth, so that a small gain does not change the
        // arrangement. At 1920 by 1920 kColumns is 1.17 against 1, and columns are used; at 1600
        // by 1920 it is 0.98 and the rows stay.
        const bool columns = !beside && kColumns > 1.1f * portrait;
        const float scale = beside ? k : columns ? kColumns : portrait;
        area->transform().SetLocalScale({scale, scale, 1});
        GameObject* board = area->Find("Board");
        for (int s = 0; s < 4 && board; ++s) {
            GameObject* hud = board->Find("Region" + std::to_string(s + 1) + "Hud");
            if (!hud) continue;
            const bool left = s == 0 || s == 1;
            const bool top = s == 1 || s == 2;
            // Moves the whole panel outwards and towards the middle height. The top left die goes
            // from (-425, 605) to (-940, 300), and its name pill then ends at -535, just outside
            // the board's edge at -510. In the other two arrangements the panel returns to the
            // origin.
            const Vec2 shift = beside ? Vec2{left ? -515.f : 515.f, top ? -305.f : 305.f} : Vec2{0, 0};
            hud->transform().SetAnchoredPosition(shift);
            PlaceHudParts(*hud, left, top, columns);
        }
    }

private:
    // The parts of a hud in rows (as built) or stacked in a column: the arrow outside, then the die,
    // the name and the roll cue towards the board's middle.
    void PlaceHudParts(GameObject& hud, bool left, bool top, bool columns) {
        // The table holds positions for the top right corner, and the signs mirror them to the
        // other three. At x = 664 the name pill begins at 516, six units beyond the board's edge.
        const float sx = left ? -1.f : 1.f, sy = top ? 1.f : -1.f;
        const struct {
            const char* name;
            Vec2 column;
        } parts[] = {{"RollGlow", {664, 330}}, {"DiceHolder", {664, 330}}, {"Arrow", {664, 485}},
                     {"NameBack", {664, 170}}, {"Name", {664, 170}},       {"RollCue", {664, 112}}};
        auto& rows = rows_[&hud];
        for (const auto& p : parts) {
            GameObject* o = hud.Find(p.name);
            if (!o) continue;
            // The built position is noted the first time a part is seen, before it is ever moved.
            // Without this the way back from columns to rows would be lost, because the object
            // then holds its column position.
            if (!rows.count(p.name)) rows[p.name] = o->transform().anchoredPosition();
            o->transform().SetAnchoredPosition(columns ? Vec2{sx * p.column.x, sy * p.column.y}
                                                       : rows[p.name]);
            if (auto* t = o->GetComponent<engine::Text>()) {
                // Alignment is kept in the same way: a name leans towards its die in a row but is
                // centred under or over it in a column.
                if (!aligns_.count(t)) aligns_[t] = t->alignment;
                t->alignment = columns ? engine::TextAnchor::MiddleCenter : aligns_[t];
            }
        }
    }
    std::map<const GameObject*, std::map<std::string, Vec2>> rows_;
    std::map<const engine::Text*, engine::TextAnchor> aligns_;
};

// In a landscape window the welcome view puts the logo on the left and the buttons on the right, larger.
class WelcomeLayout : public engine::Component {
public:
    Ref<engine::Canvas> canvas;
    // One object with its two placements. The landscape x counts in columns and not in units,
    // while both y values are plain canvas units. The scale applies to landscape alone; portrait
    // goes back to 1.
    struct Item {
        Ref<GameObject> object;
        Vec2 portrait;
        Vec2 landscape;
        float landscapeScale;
    };
    std::vector<Item> items;
    void Start() override {
        engine().ScreenChanged.Add<&WelcomeLayout::Apply>(*this);
        Apply();
    }
    void OnDestroy() override { engine().ScreenChanged.Remove<&WelcomeLayout::Apply>(*this); }
    void Apply() {
        engine::Canvas* c = canvas.Get();
        if (!c) return;
        const Vec2 size = c->Size();
        const bool wide = size.x > size.y * 1.25f;
        // A quarter of the width puts each column in the middle of its half, and the cap keeps the
        // halves from drifting apart in a very wide window. At 2400 wide a column is 600, so x =
        // -1 means -600; at 3413 it is capped to 720.
        const float column = std::min(size.x / 4, 720.f);
        for (Item& it : items) {
            GameObject* o = it.object.Get();
            if (!o) continue;
            const Vec2 at = wide ? Vec2{it.landscape.x * column, it.landscape.y} : it.portrait;
            o->transform().SetAnchoredPosition(at);
            const float k = wide ? it.landscapeScale : 1.f;
            o->transform().SetLocalScale({k, k, 1});
        }
    }
};

// --- the sound pools -----------------------------------------------------------------------------------

void AddPlayer(engine::Engine& e, GameObject& pool, SoundType type, int count, float volume = 1,
               bool loop = false) {
    // The type's text serves both as the object's name and as the name of the clip, so a new sound
    // type needs an asset called the same.
    GameObject& o = pool.CreateChild(ToString(type));
    auto& src = o.AddComponent<engine::AudioSource>();
    src.clip = Sound(e, ToString(type));
    src.SetVolume(volume);
    src.SetLoop(loop);
    // Written out in full because a plain Sound in this namespace is the function that fetches the
    // clip.
    auto& s = o.AddComponent<Games::Ludo::Sound>();
    s.soundType = type;
    s.numberToPool = count;
}

void BuildSounds(engine::Engine& e) {
    GameObject& root = e.CreateObject("SoundManager");
    auto& manager = root.AddComponent<SoundManager>();
    GameObject& ui = root.CreateChild("UI");
    // Steps and dice come in quick runs, so they overlap instead of cutting each other off.
    AddPlayer(e, ui, SoundType::DiceRoll, 3);
    AddPlayer(e, ui, SoundType::SafeArea, 2);
    AddPlayer(e, ui, SoundType::GameStart, 1);
    AddPlayer(e, ui, SoundType::KillSound, 2);
    AddPlayer(e, ui, SoundType::TapSound, 2);
    AddPlayer(e, ui, SoundType::PlayerMove, 3, 0.8f);
    AddPlayer(e, ui, SoundType::PlayerWin, 1);
    AddPlayer(e, ui, SoundType::GameOver, 1);
    AddPlayer(e, ui, SoundType::SoundLoop, 1, 0.5f, true);
    AddPlayer(e, ui, SoundType::TokenInHouse, 2);
    AddPlayer(e, ui, SoundType::ButtonClick, 2, 0.7f);
    GameObject& music = root.CreateChild("Music");
    AddPlayer(e, music, SoundType::SoundLoop, 1, 0.5f, true);
    GameObject& game = root.CreateChild("Game");
    AddPlayer(e, game, SoundType::PlayerMove, 2, 0.8f);
    AddPlayer(e, game, SoundType::KillSound, 1);
    // Each pool component is added after its players exist as children. The manager receives the
    // pools in the order UI, Music, Game.
    for (GameObject* p : {&ui, &music, &game}) manager.pools.emplace_back(&p->AddComponent<SoundPool>());
}

// --- the views and popups ------------------------------------------------------------------------------

struct Scene {
    engine::Engine& e;
    ViewParts welcome, inPlay, exit, loading, advert;
    ViewWelcome* viewWelcome = nullptr;
    ViewInPlay* viewInPlay = nullptr;
    ViewExit* viewExit = nullptr;
    PopUpLocalMode* local = nullptr;
    PopUpVsComputerMode* vs = nullptr;
};

void BuildWelcome(Scene& s) {
    engine::Engine& e = s.e;
    s.viewWelcome = &MakeView<ViewWelcome>(e, "ViewWelcome", 0, Color::Rgb8(0x1D, 0x5F, 0xC4), s.welcome);
    GameObject& c = *s.welcome.content;
    Img(e, Stretched(c, "Background"), "welcome_background").raycastTarget = false;
    // The names of the logo, tagline, buttons and footer are repeated in the table of landscape
    // places below and have to match it.
    Picture(e, c, "Logo", "title_logo", {0, 560}, {900, 360});
    auto& subtitle =
        Label(c, "Tagline", "Roll, race and reach home!", 46, {0, 330}, {900, 70}, Color::White(), true);
    subtitle.outlineWidth = 3;
    subtitle.outlineColor = Color(0, 0, 0, 0.3f);
    ViewWelcome* w = s.viewWelcome;
    WideButton(e, c, "ClassicButton", "green", "classic", "Classic", {0, 130})
        .onClick.Add<&ViewWelcome::ClassicModeTapped>(*w);
    WideButton(e, c, "ReverseButton", "blue", "reverse", "Reverse", {0, -50})
        .onClick.Add<&ViewWelcome::ReverseModeTapped>(*w);
    auto& reverseHint = Label(c, "ReverseHint", "Reverse: start in the centre, finish in your yard", 34,
                              {0, -152}, {900, 56}, Color::White(), true);
    reverseHint.outlineWidth = 2;
    reverseHint.outlineColor = Color(0, 0, 0, 0.3f);
    WideButton(e, c, "SolitaireButton", "orange", "solitaire", "Solitaire", {0, -290})
        .onClick.Add<&ViewWelcome::OpenSolitaireButtonClicked>(*w);
    auto& settings = RoundButton(e, c, "SettingsButton", "button_round_blue", "settings", {0, 0}, 140);
    // Pinned to the corner, so it follows the window's edge by itself and needs no entry in the
    // landscape table.
    AnchorAt(settings.gameObject(), {1, 1}, {-100, -100});
    settings.onClick.Add<&ViewWelcome::SettingButtonClicked>(*w);
    Label(c, "Footer", "Two to four players \u00b7 one device", 36, {0, -520}, {900, 60},
          Color(1, 1, 1, 0.85f));
    auto& layout = c.AddComponent<WelcomeLayout>();
    layout.canvas = Ref<engine::Canvas>(s.welcome.root->Find("UICanvas")->GetComponent<engine::Canvas>());
    // Landscape x is in columns of a quarter of the canvas width, left of the centre negative.
    const struct {
        const char* name;
        Vec2 landscape;
        float scale;
    } places[] = {{"Logo", {-1, 170}, 1.45f},         {"Tagline", {-1, -150}, 1.3f},
                  {"ClassicButton", {1, 230}, 1.25f}, {"ReverseButton", {1, 0}, 1.25f},
                  {"ReverseHint", {1, -124}, 1.1f},   {"SolitaireButton", {1, -252}, 1.25f},
                  {"Footer", {0, -800}, 1.2f}};
    // The portrait place is read back from the object just built, so it is written down once. An
    // entry whose name is not found is skipped without notice and would keep its portrait place in
    // a wide window.
    for (const auto& pl : places)
        if (GameObject* o = c.Find(pl.name))
            layout.items.push_back(
                {Ref<GameObject>(o), o->transform().anchoredPosition(), pl.landscape, pl.scale});

    // Mode selection.
    PopupParts mp;
    auto& modes = MakePopup<PopupGameModeSelection>(e, c, *s.welcome.camera, "PopupGameModeSelection",
                                                    "Play Mode", {860, 860}, mp);
    Label(*mp.root, "Prompt", "Who is playing?", 48, {0, 250}, {700, 70}, kSoftInk, true);
    WideButton(e, *mp.root, "LocalButton", "green", "local", "Local Match", {0, 90})
        .onClick.Add<&PopupGameModeSelection::LocalModeButtonClicked>(modes);
    WideButton(e, *mp.root, "VsComputerButton", "blue", "vs_computer", "Vs Computer", {0, -90})
        .onClick.Add<&PopupGameModeSelection::VsComputerButtonClicked>(modes);
    WideButton(e, *mp.root, "BackButton", "purple", "back", "Back", {0, -280}, {440, 130})
        .onClick.Add<&PopupGameModeSelection::BackTomenu>(modes);
}

void BuildLocalPopup(Scene& s) {
    engine::Engine& e = s.e;
    GameObject& c = *s.welcome.content;
    PopupParts pp;
    auto& p =
        MakePopup<PopUpLocalMode>(e, c, *s.welcome.camera, "PopUpLocalMode", "Local Match", {980, 1500}, pp);
    s.local = &p;
    GameObject& root = *pp.root;
    // The lambdas below hold this checked reference, so a tap that arrives when the popup is gone
    // does nothing.
    Ref<PopUpLocalMode> lp(p);
    RoundButton(e, root, "CloseButton", "button_round_red", "close", {410, 680}, 120)
        .onClick.Add<&ViewWelcome::CloseButtonClicked>(*s.viewWelcome);

    // Count tabs: the chosen one is made non-interactable and shows the orange look.
    const char* tabNames[3] = {"TwoPlayers", "ThreePlayers", "FourPlayers"};
    const char* tabText[3] = {"2 Players", "3 Players", "4 Players"};
    for (int i = 0; i < 3; ++i) {
        // Three tabs 290 units apart and 270 wide, which leaves gaps of 20.
        GameObject& tab = Rect(root, tabNames[i], {-290.f + 290.f * i, 520}, {270, 120});
        Img(e, tab, "button_blue", true);
        ButtonLabel(tab, tabText[i], 44, {0, 6}, {220, 80});
        auto& button = Clicky(tab);
        // A chosen tab is disabled, and the usual dimming of a disabled button would make it look
        // unavailable. White leaves its picture as it is.
        button.colors.disabled = Color::White();
        button.pressedScale = 0.96f;
        // For this component "enabled" means chosen: SelectionLook passes true when the button is
        // not interactable, which asks for the orange sprite.
        auto& look = tab.AddComponent<PlayerSelectionButtonUI>();
        look.enabledSprite = Sprite(e, "button_orange");
        look.disabledSprite = Sprite(e, "button_blue");
        auto& bind = tab.AddComponent<SelectionLook>();
        bind.button = Ref<engine::Button>(button);
        bind.look = Ref<PlayerSelectionButtonUI>(look);
        p.selectButtons[static_cast<size_t>(i)] = Ref<engine::Button>(button);
    }
    p.selectButtons[0]->onClick.Add<&PopUpLocalMode::TwoPlayerButtonClick>(p);
    p.selectButtons[1]->onClick.Add<&PopUpLocalMode::ThreePlayerButtonClick>(p);
    p.selectButtons[2]->onClick.Add<&PopUpLocalMode::FourPlayerButtonClick>(p);

    // Two players: colour group A (Blue against Green) or B (Yellow against Red).
    GameObject& two = Rect(root, "TwoPlayerWindow", {0, -40}, {900, 900});
    // The three windows are built in the same place, and the popup gets them in the order of the
    // tabs: index 0 for two players, 1 for three and 2 for four.
    p.popUpsWindows[0] = Ref<GameObject>(two);
    Label(two, "Prompt", "Pick a colour pair and type your names", 40, {0, 400}, {860, 60}, kSoftInk, true);
    struct Group {
        const char* name;
        float y;
        const char* first;
        const char* second;
    };
    const Group groups[2] = {{"GroupA", 170, "blue", "green"}, {"GroupB", -220, "yellow", "red"}};
    std::array<engine::Image*, 2> rings{};
    std::array<GameObject*, 2> groupButtons{};
    for (int g = 0; g < 2; ++g) {
        const Group& gr = groups[g];
        GameObject& row = Rect(two, std::string(gr.name) + "Row", {0, gr.y}, {880, 340});
        // The two inputs go into the group's text array in player order, the first colour of the
        // pair before the second.
        auto& first = NameInput(e, row, "Name1", "Player 1", {130, 72}, {600, 112}, gr.first);
        auto& second = NameInput(e, row, "Name2", "Player 2", {130, -72}, {600, 112}, gr.second);
        auto& texts = g == 0 ? p.groupAText : p.groupBText;
        texts[0] = Ref<engine::InputField>(first);
        texts[1] = Ref<engine::InputField>(second);
        groupButtons[static_cast<size_t>(g)] = &row;
    }
    // Laid over the group not chosen; a tap anywhere on it chooses that group.
    GameObject& zone = Rect(two, "DisabledZone", {0, groups[1].y}, {900, 330});
    auto& zoneImg = Img(e, zone, "disabled_zone");
    zoneImg.SetColor(Color::Rgb8(0xE6, 0xEA, 0xF2, 0xC8));
    p.disabledZoneIndicatorImage = Ref<engine::Image>(zoneImg);
    Clicky(zone).onClick.Add([lp] {
        if (!lp) return;
        // One zone serves both groups, so the tap means "the other one": with group 0 selected it
        // picks B, otherwise A.
        if (lp->selectedGroup == 0)
            lp->GroupBButtonClicked();
        else
            lp->GroupAButtonClicked();
    });
    for (int g = 0; g < 2; ++g) {
        const Group& gr = groups[g];
        // The ring is a yellow square of 296 behind a button of 250, so 23 units of it show on
        // each side.
        GameObject& frame = Rect(two, std::string(gr.name) + "Selected", {-300, gr.y}, {296, 296});
        auto& ring = Img(e, frame, "button_yellow", true);
        ring.raycastTarget = false;
        rings[static_cast<size_t>(g)] = &ring;
        GameObject& b = Rect(two, std::string(gr.name) + "Button", {-300, gr.y}, {250, 250});
        Img(e, b, "panel", true).SetColor(Color::Rgb8(0xFF, 0xFF, 0xFF));
        Picture(e, b, "First", std::string("color_swatch_") + gr.first, {-45, 40}, {110, 110});
        Picture(e, b, "Second", std::string("color_swatch_") + gr.second, {45, -40}, {110, 110});
        Label(b, "Vs", "vs", 38, {42, 52}, {80, 50}, kSoftInk, true);
        auto& button = Clicky(b);
        if (g == 0)
            button.onClick.Add<&PopUpLocalMode::GroupAButtonClicked>(p);
        else
            button.onClick.Add<&PopUpLocalMode::GroupBButtonClicked>(p);
    }
    p.groupASelectedImage = Ref<engine::Image>(rings[0]);
    p.groupBSelectedImage = Ref<engine::Image>(rings[1]);

    // Three players: a name and a row of colour buttons each; the colours stay distinct.
    GameObject& three = Rect(root, "ThreePlayerWindow", {0, -40}, {900, 900});
    p.popUpsWindows[1] = Ref<GameObject>(three);
    Label(three, "Prompt", "Type your names and tap a colour", 40, {0, 400}, {860, 60}, kSoftInk, true);
    for (int player = 0; player < 3; ++player) {
        // The rows lie at 230, -20 and -270, and the input and colour buttons of one player share
        // the same height.
        const float y = 230.f - 250.f * player;
        auto& field = NameInput(e, three, "Name" + std::to_string(player + 1),
                                "Player " + std::to_string(player + 1), {-215, y}, {450, 112});
        p.threePlayerTextGroup[static_cast<size_t>(player)] = Ref<engine::InputField>(field);
        // The popup is handed the row and not the single swatches. Swatches are added in colour
        // order, so child k belongs to colour k, and nothing else should be put into this row.
        GameObject& row = Rect(three, "Colours" + std::to_string(player + 1), {225, y}, {440, 110});
        p.selectColorImagesGroup[static_cast<size_t>(player)] = Ref<GameObject>(row);
        for (int k = 0; k < 4; ++k) {
            GameObject& b =
                Rect(row, kColourNames[static_cast<size_t>(k)], {-165.f + 110.f * k, 0}, {100, 100});
            // The swatch is the button's own picture; its first child, drawn over it, is the check mark.
            Img(e, b, std::string("color_swatch_") + kColourNames[static_cast<size_t>(k)]);
            auto& check = Picture(e, b, "Check", "checkmark", {26, -26}, {56, 56});
            // The starting ticks come from the popup's own defaults, so picture and state agree
            // before anything has been tapped.
            check.SetEnabled(k == p.selectedColorInGroup[static_cast<size_t>(player)]);
            auto& button = Clicky(b);
            // The popup has a separate method for each player, so the captured player index picks
            // one and k goes along as the colour.
            button.onClick.Add([lp, player, k] {
                if (!lp) return;
                if (player == 0) lp->Player1ButtonGroupClicked(k);
                if (player == 1) lp->Player2ButtonGroupClicked(k);
                if (player == 2) lp->Player3ButtonGroupClicked(k);
            });
        }
    }
    // Four players: fixed colours Blue, Red, Green, Yellow for regions 1 to 4.
    GameObject& four = Rect(root, "FourPlayerWindow", {0, -40}, {900, 900});
    p.popUpsWindows[2] = Ref<GameObject>(four);
    Label(four, "Prompt", "Type your names", 40, {0, 400}, {860, 60}, kSoftInk, true);
    const char* fourColours[4] = {"blue", "red", "green", "yellow"};
    for (int player = 0; player < 4; ++player) {
        auto& field =
            NameInput(e, four, "Name" + std::to_string(player + 1), "Player " + std::to_string(player + 1),
                      {0, 270.f - 180.f * player}, {760, 120}, fourColours[player]);
        p.fourPlayerTextGroup[static_cast<size_t>(player)] = Ref<engine::InputField>(field);
    }

    WideButton(e, root, "PlayButton", "green", "play", "Play", {0, -610}, {520, 150})
        .onClick.Add<&PopUpLocalMode::PlayButtonClicked>(p);
}

void BuildVsPopup(Scene& s) {
    engine::Engine& e = s.e;
    GameObject& c = *s.welcome.content;
    PopupParts pp;
    auto& p = MakePopup<PopUpVsComputerMode>(e, c, *s.welcome.camera, "PopUpVsComputerMode", "Vs Computer",
                                             {980, 1240}, pp);
    s.vs = &p;
    GameObject& root = *pp.root;
    Ref<PopUpVsComputerMode> vp(p);
    RoundButton(e, root, "CloseButton", "button_round_red", "close", {410, 550}, 120)
        .onClick.Add<&ViewWelcome::CloseButtonClicked>(*s.viewWelcome);

    GameObject& players = Rect(root, "PlayersPage", {0, -20}, {900, 1000});
    // The popup holds two pages at the same place, one for the number of players and one for the
    // colour. Each has its own FadeGroup, so the popup can show them one at a time.
    p.totalPlayerSelectionCanvasgroup = Ref<engine::FadeGroup>(players.AddComponent<engine::FadeGroup>());
    Label(players, "Prompt", "How many players?", 50, {0, 380}, {800, 70}, kSoftInk, true);
    const char* countText[2] = {"2 Players", "4 Players"};
    const char* countNames[2] = {"TwoPlayers", "FourPlayers"};
    for (int i = 0; i < 2; ++i) {
        const Vec2 at{-215.f + 430.f * i, 70};
        // The mark is made before the button of the same centre and is 30 units larger on each
        // side, so it shows as a frame round it.
        GameObject& markObj = Rect(players, std::string(countNames[i]) + "Mark", at, {390, 350});
        auto& mark = Img(e, markObj, "button_yellow", true);
        mark.raycastTarget = false;
        p.totalPlayer[static_cast<size_t>(i)] = Ref<engine::Image>(mark);
        GameObject& b = Rect(players, countNames[i], at, {330, 290});
        Img(e, b, i == 0 ? "button_green" : "button_orange", true);
        const int heads = i == 0 ? 2 : 4;
        for (int h = 0; h < heads; ++h) {
            // Two pawns stand at -44 and 44, four at -90, -30, 30 and 90. The pawns are 56 wide,
            // so four of them still leave 4 units between neighbours.
            const float x = heads == 2 ? -44.f + 88.f * h : -90.f + 60.f * h;
            // Two players: red against blue, as a first match is.
            const size_t colour = heads == 2 ? static_cast<size_t>(2 * h) : static_cast<size_t>(h);
            Picture(e, b, "Head" + std::to_string(h), "token_" + std::string(kColourNames[colour]), {x, 40},
                    {56, 76});
        }
        ButtonLabel(b, countText[i], 48, {0, -62}, {280, 70});
        // The value passed is the choice's index and not the number of players: 0 means two
        // players and 1 means four.
        Clicky(b).onClick.Add([vp, i] {
            if (vp) vp->TotalPlayerSelected(i);
        });
    }
    Label(players, "Hint", "You against one or three computer players", 34, {0, -220}, {820, 60}, kSoftInk);
    WideButton(e, players, "NextButton", "green", "next", "Next", {0, -380}, {480, 150})
        .onClick.Add<&PopUpVsComputerMode::NextButtonClicked>(p);

    GameObject& colours = Rect(root, "ColorPage", {0, -20}, {900, 1000});
    p.colorSelectionCanvasGroup = Ref<engine::FadeGroup>(colours.AddComponent<engine::FadeGroup>());
    Label(colours, "Prompt", "Choose your colour", 50, {0, 380}, {800, 70}, kSoftInk, true);
    for (int k = 0; k < 4; ++k) {
        const Vec2 at{-330.f + 220.f * k, 110};
        auto& mark = Picture(e, colours, std::string(kColourNames[static_cast<size_t>(k)]) + "Mark",
                             "selection_ring", at, {220, 220});
        // The ring sprite is tinted here; it is drawn before the swatch and, being 220 against
        // 170, shows 25 units around it.
        mark.SetColor(kMark);
        p.buttonColors[static_cast<size_t>(k)] = Ref<engine::Image>(mark);
        GameObject& b = Rect(colours, kColourNames[static_cast<size_t>(k)], at, {170, 170});
        Img(e, b, std::string("color_swatch_") + kColourNames[static_cast<size_t>(k)]);
        Picture(e, b, "Token", "token_" + std::string(kColourNames[static_cast<size_t>(k)]), {0, 6},
                {56, 76});
        // k is the index into kColourNames, the same one under which the ring was stored in
        // buttonColors.
        Clicky(b).onClick.Add([vp, k] {
            if (vp) vp->SelectColorButtonClick(k);
        });
    }
    Label(colours, "Hint", "You always move first", 36, {0, -110}, {800, 60}, kSoftInk);
    WideButton(e, colours, "BackButton", "purple", "back", "Back", {-225, -380}, {400, 150})
        .onClick.Add<&PopUpVsComputerMode::BackButtonFromColorSelection>(p);
    WideButton(e, colours, "PlayButton", "green", "play", "Play", {225, -380}, {400, 150})
        .onClick.Add<&PopUpVsComputerMode::PlayButtonClicked>(p);
}

void BuildInPlay(Scene& s) {
    engine::Engine& e = s.e;
    s.viewInPlay = &MakeView<ViewInPlay>(e, "ViewInPlay", 0, Color::Rgb8(0x14, 0x3F, 0x8A), s.inPlay);
    GameObject& c = *s.inPlay.content;
    auto& back = Img(e, Stretched(c, "Background"), "welcome_background");
    back.raycastTarget = false;
    back.SetColor(Color(0.62f, 0.66f, 0.78f));

    // The area has the board's own size, so InPlayLayout can resize everything on it, dice panels
    // included, by scaling this one object.
    GameObject& area = Rect(c, "BoardArea", {0, 0}, {1020, 1020});
    BuildLudoBoard(e, area);
    auto& layout = c.AddComponent<InPlayLayout>();
    layout.boardArea = Ref<GameObject>(area);
    layout.canvas = Ref<engine::Canvas>(s.inPlay.root->Find("UICanvas")->GetComponent<engine::Canvas>());

    // The start sign lets every tap through to the board.
    GameObject& sign = Rect(c, "StartSign", {0, 0}, {640, 220});
    auto& signImg = Img(e, sign, "start_sign");
    signImg.raycastTarget = false;
    auto& signFade = sign.AddComponent<engine::FadeGroup>();
    signFade.SetAlpha(0);
    signFade.blocksRaycasts = false;
    signFade.interactable = false;
    auto& anim = sign.AddComponent<GameStartUIAnimation>();
    s.viewInPlay->gamestarted = Ref<GameStartUIAnimation>(anim);

    // Tied to the top left corner, outside the scaled board area, so its size does not follow the
    // board's.
    auto& menu = RoundButton(e, c, "MenuButton", "button_round_blue", "menu", {0, 0}, 120);
    AnchorAt(menu.gameObject(), {0, 1}, {95, -95});
    // The exit view is built after this one, so there is nothing to bind to yet. It is looked up
    // at the moment of the tap and skipped if absent.
    menu.onClick.Add([&e] {
        if (auto* v = ViewExit::instance(e)) v->Show();
    });

    // Game over.
    PopupParts gp;
    auto& over =
        MakePopup<PopUpGameOver>(e, c, *s.inPlay.camera, "PopUpGameOver", "Game Over", {940, 1260}, gp);
    GameObject& root = *gp.root;
    auto& headline = Label(root, "Headline", "", 64, {0, 440}, {820, 100}, kInk, true);
    over.headline = Ref<engine::Text>(headline);
    const char* places[4] = {"1st", "2nd", "3rd", "4th"};
    for (int i = 0; i < 4; ++i) {
        // The rows lie at 280, 105, -70 and -245, in steps of 175 with a height of 160, which
        // leaves gaps of 15.
        GameObject& row = Rect(root, "Row" + std::to_string(i + 1), {0, 280.f - 175.f * i}, {820, 160});
        auto& fade = row.AddComponent<engine::FadeGroup>();
        auto& bg = Img(e, row, "name_field", true);
        bg.raycastTarget = false;
        Label(row, "Place", places[i], 44, {-330, 0}, {120, 70}, kSoftInk, true);
        // The grey tint belongs to the placeholder picture. Tinting would also discolour a real
        // pawn, so GameOverLook sets white once a row has been given one.
        auto& token = Picture(e, row, "Token", "icon_player", {-220, 4}, {70, 92});
        token.SetColor(Color::Rgb8(0x9A, 0xA3, 0xB5));
        auto& name = Label(row, "Name", "", 50, {40, 0}, {360, 80}, kInk, true);
        name.alignment = engine::TextAnchor::MiddleLeft;
        name.minFontSize = 34;
        auto& mark = Picture(e, row, "Mark", "mark_loser", {320, 0}, {100, 100});
        auto& ui = row.AddComponent<WinnerUI>();
        ui.canvasGroup = Ref<engine::FadeGroup>(fade);
        ui.token = Ref<engine::Image>(token);
        ui.winnerName = Ref<engine::Text>(name);
        ui.sybolIndicator = Ref<engine::Image>(mark);
        over.activePlayers.emplace_back(ui);
    }
    // Two rows sit in the middle of the list's space instead of at its top.
    over.rowsMiddle = 280.f - 175.f * 1.5f;
    // Has to equal the distance used for the rows above, because GameOverLook works out the
    // panel's height from it. The middle of the four rows is 280 - 262.5 = 17.5.
    over.rowStep = 175;
    over.winnerSprite = Sprite(e, "mark_winner");
    over.looserSprite = Sprite(e, "mark_loser");
    over.placeSprites = {Sprite(e, "mark_winner"), Sprite(e, "mark_silver"), Sprite(e, "mark_bronze")};
    // Indexed in the order of kColourNames.
    for (size_t k = 0; k < 4; ++k) over.tokenSymbol[k] = Sprite(e, std::string("token_") + kColourNames[k]);
    // Made ready while the end of the match is near (see GameOverAhead), with the medals it opens with.
    auto& ahead = root.AddComponent<engine::DrawAhead>();
    // The first place's picture is the same mark_winner as winnerSprite, so listing it again would
    // add nothing.
    ahead.sprites = {over.winnerSprite, over.placeSprites[1], over.placeSprites[2]};
    ahead.SetEnabled(false);
    WideButton(e, root, "HomeButton", "purple", "home", "Home", {-215, -490}, {390, 150})
        .onClick.Add<&PopUpGameOver::HomeButtonClicked>(over);
    WideButton(e, root, "PlayAgainButton", "green", "restart", "Play again", {215, -490}, {410, 150})
        .onClick.Add<&PopUpGameOver::PlayAgainButtonClicked>(over);
    // Added to the content after the popup, so the pieces fall in front of the panel.
    GameObject& confetti = Stretched(c, "Confetti");
    auto& burst = confetti.AddComponent<ConfettiBurst>();
    for (int i = 0; i < 8; ++i) burst.sprites.push_back(Sprite(e, "confetti_" + std::to_string(i)));
    over.confettiParticle = Ref<GameObject>(confetti);
    // The confetti falls from the popup's opening frame on.
    ahead.sprites.insert(ahead.sprites.end(), burst.sprites.begin(), burst.sprites.end());
}

// A shown row shows its token in colour (the picture of a row that was never given one stays tinted),
// and with fewer than four rows the panel closes up round them.
class GameOverLook : public engine::Component {
public:
    Ref<PopUpGameOver> popup;
    // The picture a row has before it is given a pawn. Comparing it with the row's sprite relies
    // on both lookups of that name yielding the same sprite.
    engine::SpritePtr placeholder;
    // Moved by half the room the missing rows leave: up from below the rows, down from above them.
    std::vector<std::pair<Ref<GameObject>, float>> above, below;
    // The panel's size as built. New sizes are worked out from this and from the stored heights,
    // never from the current ones, so repeated layouts do not add up.
    Vec2 fullSize{};

    void LateUpdate() override {
        auto* p = popup.Get();
        if (!p || !p->isVisible) return;
        size_t shown = 0;
        // Counts the shown rows and corrects their tint on the way. The colour is compared first,
        // so an unchanged row is not written to in each frame.
        for (auto& r : p->activePlayers)
            if (r && r->token && r->IsShown()) {
                ++shown;
                const bool coloured = r->token->sprite() != placeholder;
                const Color c = coloured ? Color::White() : Color::Rgb8(0x9A, 0xA3, 0xB5);
                if (r->token->color() != c) r->token->SetColor(c);
            }
        // Layout is redone only when the number of rows differs from the last one used, including
        // between two openings of the popup.
        if (shown == laidOutFor_) return;
        laidOutFor_ = shown;
        // With two of four rows shown, room is 2 * 175 = 350. The inner min keeps the unsigned
        // subtraction from wrapping round.
        const float room = p->rowStep * static_cast<float>(p->activePlayers.size() -
                                                           std::min(shown, p->activePlayers.size()));
        // In that example the panel shrinks from 1260 to 910. The ribbon goes from 600 down to
        // 425, still 30 below the new top edge, and the buttons rise from -490 to -315.
        p->transform().SetSizeDelta({fullSize.x, fullSize.y - room});
        for (auto& [o, y] : above)
            if (o) o->transform().SetAnchoredPosition({o->transform().anchoredPosition().x, y - room / 2});
        for (auto& [o, y] : below)
            if (o) o->transform().SetAnchoredPosition({o->transform().anchoredPosition().x, y + room / 2});
    }

private:
    // More rows than there can be, so the first visible frame is laid out whatever its count.
    size_t laidOutFor_ = 99;
};

// While the next player to finish ends the match (two left, one of them with a single token out), the
// game-over popup's pictures and fixed lines are made between frames, so that its opening frame does
// not make them; they are no longer held for it once it shows or the match goes on without it.
class GameOverAhead : public engine::Component {
public:
    Ref<PopUpGameOver> popup;
    Ref<engine::DrawAhead> ahead;

    void LateUpdate() override {
        PopUpGameOver* p = popup.Get();
        engine::DrawAhead* a = ahead.Get();
        if (!p || !a) return;
        const bool coming = !p->isVisible && NextFinisherEndsMatch();
        // The enabled flag doubles as memory of the last answer. The lines are therefore gathered
        // once when the answer turns to yes, and dropped once when it turns back to no.
        if (a->enabled() == coming) return;
        a->SetEnabled(coming);
        a->lines.clear();
        if (!coming) return;
        // The headline and the names the rows will show, which they are given only as it opens (the
        // rows are alike, so the first one's name stands for every row's).
        if (p->headline) a->lines.push_back({p->headline, p->CurrentHeadline()});
        // A missing first row or name label just means that no names are prepared; the headline
        // and the pictures still are.
        WinnerUI* row = p->activePlayers.empty() ? nullptr : p->activePlayers.front().Get();
        if (row && row->winnerName)
            for (std::string& name : p->PlayerNames()) a->lines.push_back({row->winnerName, std::move(name)});
    }

private:
    bool NextFinisherEndsMatch() {
        const BoardManager* bm = BoardManager::instance(engine());
        // With three or more regions active, one finishing leaves at least two to play on, so
        // there is nothing to prepare yet.
        if (!bm || bm->ActiveRegions().size() != 2) return false;
        // Three tokens home leave one of the four still out. Either of the two remaining players
        // may be the one.
        for (const auto& r : bm->ActiveRegions())
            if (r && r->tokenInHome() >= 3) return true;
        return false;
    }
};

void BuildExit(Scene& s) {
    engine::Engine& e = s.e;
    // The clear background and the higher order let this view lie over whichever view is beneath
    // it, since it serves both the quit question and the settings.
    s.viewExit = &MakeView<ViewExit>(e, "ViewExit", 10, Color::Clear(), s.exit);
    GameObject& c = *s.exit.content;

    PopupParts xp;
    auto& exitPopup = MakePopup<PopupExit>(e, c, *s.exit.camera, "PopupExit", "Quit", {860, 720}, xp);
    // The title and question are handed over so that the popup can change their wording; the text
    // set here is just the menu's version.
    exitPopup.titleText = Ref<engine::Text>(xp.title);
    auto& question =
        Label(*xp.root, "Question", PopupExit::kMenuQuestion, 52, {0, 70}, {740, 170}, kInk, true);
    question.overflow = engine::TextOverflow::Wrap;
    exitPopup.questionText = Ref<engine::Text>(question);
    WideButton(e, *xp.root, "YesButton", "red", "yes", "Yes", {-195, -170}, {340, 140})
        .onClick.Add<&PopupExit::YesButtonClicked>(exitPopup);
    WideButton(e, *xp.root, "NoButton", "green", "no", "No", {195, -170}, {340, 140})
        .onClick.Add<&PopupExit::NoButtonClicked>(exitPopup);

    PopupParts sp;
    auto& settings =
        MakePopup<PopUpSettings>(e, c, *s.exit.camera, "PopUpSettings", "Settings", {940, 1160}, sp);
    GameObject& root = *sp.root;
    // The link, policy page and mail address are read from the settings once, while the scene is
    // being built. A later change to those keys does not reach this popup.
    auto& st = e.settings();
    settings.shareLink = st.GetString("ludo.shareLink", "https://tavrelle.example.org/ludo");
    settings.policyAndTermsUrl = st.GetString("ludo.policyUrl", "https://tavrelle.example.org/privacy");
    settings.supportEmail = st.GetString("ludo.supportEmail", "");
    settings.musicOn = Sprite(e, "icon_music_on");
    settings.musicOff = Sprite(e, "icon_music_off");
    struct Item {
        const char* name;
        const char* sprite;
        const char* icon;
        const char* text;
        Vec2 at;
    };
    // The position in this table is what the wiring below goes by: 0 is music, 3 is fast moves, 5
    // is e-mail. Reordering the entries means changing those indices too.
    const Item items[6] = {
        {"MusicButton", "button_round_green", "music_on", "Music", {-290, 300}},
        {"ShareButton", "button_round_blue", "share", "Share", {0, 300}},
        {"RateButton", "button_round_orange", "rate", "Rate", {290, 300}},
        {"FastMovesButton", "button_round_grey", "next", "Fast moves\noff", {-290, -10}},
        {"PolicyButton", "button_round_blue", "policy", "Privacy", {0, -10}},
        {"EmailButton", "button_round_red", "email", "E-mail", {290, -10}},
    };
    std::array<engine::Button*, 6> buttons{};
    std::array<engine::Text*, 6> labels{};
    for (size_t i = 0; i < 6; ++i) {
        buttons[i] = &RoundButton(e, root, items[i].name, items[i].sprite, items[i].icon, items[i].at, 220);
        // A button of 220 reaches 110 below its centre, so a label of 60 centred at 145 starts 5
        // units beneath it.
        labels[i] = &Label(root, std::string(items[i].name) + "Label", items[i].text, 42,
                           items[i].at + Vec2{0, -145}, {280, 60}, kSoftInk, true);
    }
    // Music has two changing pictures: the icon, found here as the button's child, and the round
    // face, which is the button's own image and is stored separately below.
    settings.musicButton =
        Ref<engine::Image>(buttons[0]->gameObject().Find("Icon")->GetComponent<engine::Image>());
    buttons[0]->onClick.Add<&PopUpSettings::MusicButtonTapped>(settings);
    buttons[1]->onClick.Add<&PopUpSettings::ShareButtonTapped>(settings);
    buttons[2]->onClick.Add<&PopUpSettings::RateUs>(settings);
    settings.musicButtonFace = Ref<engine::Image>(buttons[0]->gameObject().GetComponent<engine::Image>());
    settings.musicFaceOn = Sprite(e, "button_round_green");
    settings.musicFaceOff = Sprite(e, "button_round_grey");
    buttons[3]->onClick.Add<&PopUpSettings::FastMovesTapped>(settings);
    settings.fastMovesFace = Ref<engine::Image>(buttons[3]->gameObject().GetComponent<engine::Image>());
    settings.fastFaceOn = Sprite(e, "button_round_orange");
    settings.fastFaceOff = Sprite(e, "button_round_grey");
    // Two lines, so that the name and its state stay as large as the other labels.
    labels[3]->overflow = engine::TextOverflow::Wrap;
    labels[3]->transform().SetSizeDelta({280, 110});
    // The taller label is moved down from 145 to 165, so that its top edge, 55 above its centre,
    // touches the button's lower edge instead of running into it.
    labels[3]->transform().SetAnchoredPosition(items[3].at + Vec2{0, -165});
    settings.fastMovesLabel = Ref<engine::Text>(labels[3]);
    buttons[4]->onClick.Add<&PopUpSettings::PolicyAndTerms>(settings);
    buttons[5]->onClick.Add<&PopUpSettings::EmailUs>(settings);
    WideButton(e, root, "BackButton", "purple", "back", "Back", {0, -420}, {440, 140})
        .onClick.Add<&PopUpSettings::BackButton>(settings);

    // A small notice between the lower labels and the back button. Text and pill share one
    // FadeGroup, so they appear and vanish together.
    GameObject& note = Rect(root, "LinkCopied", {0, -265}, {460, 90});
    auto& noteFade = note.AddComponent<engine::FadeGroup>();
    auto& pill = Img(e, note, "name_field", true);
    pill.SetColor(Color::Rgb8(0x2B, 0x34, 0x4A, 0xE6));
    pill.raycastTarget = false;
    settings.shareConfirmationText =
        Ref<engine::Text>(Label(note, "Text", "Link copied", 42, {0, 0}, {400, 70}, Color::White(), true));
    settings.shareConfirmation = Ref<engine::FadeGroup>(noteFade);
}

void BuildLudo(engine::Engine& e) {
    // First, so that it is enabled (and asks for its banner) before the welcome view asks for an
    // interstitial.
    e.CreateObject("AdManager").AddComponent<AdManager>();
    BuildSounds(e);
    e.CreateObject("GameManager").AddComponent<GameManager>();
    e.CreateObject("BoardManager").AddComponent<BoardManager>();

    // The engine is held by reference, and the five sets of view parts start empty.
    Scene s{e, {}, {}, {}, {}, {}};
    // The welcome view has to come first: the two set-up popups are built into its content, use
    // its camera and bind their close buttons to it.
    BuildWelcome(s);
    BuildLocalPopup(s);
    BuildVsPopup(s);
    BuildInPlay(s);
    BuildExit(s);
    // Has no more than a line of text and a clear background, and its order of 20 puts it over the
    // play and exit views.
    auto& loading = MakeView<ViewLoading>(e, "ViewLoading", 20, Color::Clear(), s.loading);
    Label(*s.loading.content, "Text", "Loading\u2026", 64, {0, 0}, {800, 100}, Color::White(), true);
    auto& advert = MakeView<ViewAdvertisement>(e, "ViewAdvertisement", 30, Color::Clear(), s.advert);
    RoundButton(e, *s.advert.content, "CloseButton", "button_round_red", "close", {0, -700})
        .onClick.Add<&ViewAdvertisement::CloseButton>(advert);

    // The welcome view was built before these popups existed, so it gets them now. Both are passed
    // as their common base type.
    s.viewWelcome->LocalModePopUp = Ref<UIPopUpMenu>(s.local);
    s.viewWelcome->VsComputerPopUp = Ref<UIPopUpMenu>(s.vs);

    // Made after the views, since it takes a reference to each of them.
    GameObject& vcObj = e.CreateObject("ViewController");
    auto& vc = vcObj.AddComponent<ViewController>();
    vc.viewLoading = Ref<UIView>(loading);
    vc.viewInPlay = Ref<UIView>(s.viewInPlay);
    vc.viewWelcome = Ref<UIView>(s.viewWelcome);
    vc.viewExit = Ref<UIView>(s.viewExit);
    vc.viewAdvertisement = Ref<UIView>(advert);
    // The lookup needs the popup to be a child of the play view's content under exactly this name,
    // as BuildInPlay creates it.
    if (PopUpGameOver* over = s.inPlay.content->Find("PopUpGameOver")->GetComponent<PopUpGameOver>()) {
        // Sits on the controller's object and not on the popup, because its work has to be done
        // while the popup is still hidden.
        auto& soon = vcObj.AddComponent<GameOverAhead>();
        soon.popup = Ref<PopUpGameOver>(over);
        soon.ahead = Ref<engine::DrawAhead>(over->gameObject().GetComponent<engine::DrawAhead>());
        auto& look = vcObj.AddComponent<GameOverLook>();
        look.popup = Ref<PopUpGameOver>(over);
        look.placeholder = Sprite(e, "icon_player");
        // Read before any match has run, so it is the full four-row size. The heights gathered
        // below are taken at the same moment, for the same reason.
        look.fullSize = over->transform().sizeDelta();
        for (const char* n : {"Header", "Headline"})
            if (GameObject* o = over->gameObject().Find(n))
                look.above.emplace_back(Ref<GameObject>(o), o->transform().anchoredPosition().y);
        for (const char* n : {"HomeButton", "PlayAgainButton"})
            if (GameObject* o = over->gameObject().Find(n))
                look.below.emplace_back(Ref<GameObject>(o), o->transform().anchoredPosition().y);
    }
}

}  // namespace

void RegisterLudoScene(engine::Engine& engine) {
    // Registering only stores the builder. BuildLudo runs when the scene is opened, with the
    // engine passed in at that time.
    engine.scenes().Register({kLudoScene, 0, [](engine::Engine& e) { BuildLudo(e); }});
}

}  // namespace app
