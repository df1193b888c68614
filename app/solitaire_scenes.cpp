#include "app/solitaire_scenes.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/solitaire_extras.h"
#include "app/solitaire_flow.h"
#include "app/solitaire_kit.h"
#include "app/solitaire_result_figures.h"
#include "app/solitaire_scene_paths.h"
#include "app/solitaire_table.h"
#include "common/removable_contentt.h"
#include "common/ui_kit.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/ui.h"
#include "solitaire/cards/hiden_cards_manager.h"
#include "solitaire/flow/game_init.h"
#include "solitaire/flow/game_play.h"
#include "solitaire/flow/time_system.h"
#include "solitaire/screens/contains.h"
#include "solitaire/screens/dialog_system.h"
#include "solitaire/screens/hud_system.h"
#include "solitaire/screens/loading_behaviour.h"
#include "solitaire/screens/mutil_resolution.h"
#include "solitaire/screens/pool_system.h"
#include "solitaire/screens/sound_systems.h"
#include "solitaire/screens/touch_event_system.h"

namespace app {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using namespace Games::solitaire;
namespace paths = solitaire_paths;

using Games::ui::kInk;
using solitaire_kit::Label;
using solitaire_kit::SwitchRow;
using solitaire_kit::WhiteLabel;
constexpr Color kSoftInk = Color::Rgb8(0x5A, 0x66, 0x80);
constexpr Color kTint = Color::Rgb8(0x0A, 0x10, 0x24);
constexpr Color kCandyRim = Color::Rgb8(0xFF, 0x9E, 0xC8);
constexpr float kDialogOpenSeconds = 0.22f;
constexpr float kDialogCloseSeconds = 0.16f;
constexpr float kMenuSlideSeconds = 0.25f;

// --- small builders ----------------------------------------------------------------------------------

using Games::ui::Rect;

using Games::ui::Stretched;

void AnchorAt(GameObject& o, Vec2 anchor) { o.transform().SetAnchors(anchor, anchor); }

// Calls a command of the touch system of this engine, if there is one.
std::function<void()> Command(engine::Engine& e, void (TouchEventSystem::*fn)()) {
    return [&e, fn] {
        if (auto* t = TouchEventSystem::Instance(e)) (t->*fn)();
    };
}

engine::Button& Clickable(GameObject& o, std::function<void()> fn) {
    auto& b = o.AddComponent<engine::Button>();
    if (auto* g = o.GetComponent<engine::Graphic>()) b.targetGraphic = Ref<engine::Graphic>(g);
    b.onClick.Add(std::move(fn));
    return b;
}

// A glossy wide button with a label (the Ludo screens' look).
engine::Button& WideButton(engine::Engine& e, GameObject& parent, const std::string& name,
                           const std::string& colour, const std::string& icon, const std::string& text,
                           Vec2 pos, Vec2 size, std::function<void()> fn) {
    GameObject& o = Rect(parent, name, pos, size);
    Img(e, o, "button_" + colour, true);
    float left = 0;
    if (!icon.empty()) {
        GameObject& ic =
            Rect(o, "Icon", {-size.x / 2 + 30 + size.y * 0.36f, 4}, {size.y * 0.6f, size.y * 0.6f});
        auto& img = Img(e, ic, "icon_" + icon);
        img.raycastTarget = false;
        img.preserveAspect = true;
        left = size.y * 0.72f;
    }
    WhiteLabel(o, "Label", text, std::min(58.f, size.y * 0.4f), {left / 2, 6},
               {size.x - left - 60, size.y * 0.7f});
    return Clickable(o, std::move(fn));
}

// A round HUD button with its caption beneath; returns its image (themed by the HUD).
engine::Image& HudButton(engine::Engine& e, GameObject& parent, const std::string& name,
                         const std::string& art, const std::string& caption, Vec2 pos, float diameter,
                         std::function<void()> fn, Color captionColor = Color::White()) {
    GameObject& o = Rect(parent, name, pos, {diameter, diameter});
    auto& img = Img(e, o, "sol_button_" + art);
    img.preserveAspect = true;
    Clickable(o, std::move(fn));
    if (!caption.empty()) {
        auto& t = Label(o, "Caption", caption, diameter * 0.27f, {0, -diameter * 0.62f},
                        {diameter * 1.5f, diameter * 0.34f}, captionColor, true);
        t.outlineWidth = 2;
        t.outlineColor = Color(0, 0, 0, 0.3f);
    }
    return img;
}

// A full-canvas dark tint that swallows every touch behind it.
engine::Image& TouchTrap(engine::Engine& e, GameObject& parent, float alpha) {
    GameObject& o = Stretched(parent, "Tint");
    auto& img = Img(e, o, "tint");
    img.SetColor(kTint.WithAlpha(alpha));
    return img;
}

// --- animations written as clips ----------------------------------------------------------------------

float Ease01(engine::Ease ease, float t) { return engine::Evaluate(ease, std::clamp(t, 0.f, 1.f)); }

// A dialog pops in (scale and alpha) and shrinks away; the end of "Close" hides the dialog.
engine::Animator& DialogAnimator(GameObject& dialog, GameObject& panel, engine::FadeGroup& fade) {
    auto& anim = dialog.AddComponent<engine::Animator>();
    Ref<GameObject> p(panel);
    Ref<engine::FadeGroup> f(fade);
    auto pose = [p, f](float scale, float alpha) {
        if (p) p->transform().SetLocalScale({scale, scale, 1});
        if (f) f->SetAlpha(alpha);
    };
    anim.AddState("Hidden", {0.01f, false, [pose](GameObject&, float) { pose(0.85f, 0); }});
    anim.AddState("Open", {kDialogOpenSeconds, false, [pose](GameObject&, float t) {
                               const float k = Ease01(engine::Ease::OutBack, t / kDialogOpenSeconds);
                               pose(0.85f + 0.15f * k, std::min(1.f, t / (kDialogOpenSeconds * 0.6f)));
                           }});
    anim.AddState(DialogInterface::kCloseState, {kDialogCloseSeconds, false, [pose](GameObject&, float t) {
                                                     const float k = Ease01(engine::Ease::InCubic,
                                                                            t / kDialogCloseSeconds);
                                                     pose(1 - 0.12f * k, 1 - k);
                                                 }});
    anim.SetDefaultState("Hidden");
    anim.AddTransition({"Hidden", "Open", "", DialogInterface::kIsOpen, true, false});
    anim.AddTransition({DialogInterface::kCloseState, "Open", "", DialogInterface::kIsOpen, true, false});
    anim.AddTransition({"Open", DialogInterface::kCloseState, "", DialogInterface::kIsClose, true, false});
    return anim;
}

// The settings menu slides between two anchored positions on its bool "IsAppear".
// Keeps an open sliding menu at its resting place when the screen turns.
class SlideRestPlace : public engine::Component {
public:
    Ref<engine::Animator> animator;
    std::function<Vec2()> rest;
    void Start() override { engine().ScreenChanged.Add<&SlideRestPlace::Apply>(*this); }
    void OnDestroy() override { engine().ScreenChanged.Remove<&SlideRestPlace::Apply>(*this); }
    void Apply() {
        if (animator && rest && animator->GetBool(TouchEventSystem::kMenuBool))
            transform().SetAnchoredPosition(rest());
    }
};

// `in` is where it rests in portrait, `inLandscape` on a landscape screen, where no command bar lies
// beneath it and the screen is lower. A turn of the screen while it is out moves it there.
engine::Animator& SlideAnimator(GameObject& menu, Vec2 out, Vec2 in, Vec2 inLandscape) {
    auto& anim = menu.AddComponent<engine::Animator>();
    Ref<GameObject> m(menu);
    auto at = [m](Vec2 p) {
        if (m) m->transform().SetAnchoredPosition(p);
    };
    auto rest = [m, in, inLandscape] { return !m || m->engine().IsPortrait() ? in : inLandscape; };
    anim.AddState("Out", {0.01f, false, [at, out](GameObject&, float) { at(out); }});
    anim.AddState("SlideIn", {kMenuSlideSeconds, false, [at, out, rest](GameObject&, float t) {
                                  at(engine::LerpValue(
                                      out, rest(), Ease01(engine::Ease::OutCubic, t / kMenuSlideSeconds)));
                              }});
    anim.AddState("SlideOut", {kMenuSlideSeconds, false, [at, out, rest](GameObject&, float t) {
                                   at(engine::LerpValue(
                                       rest(), out, Ease01(engine::Ease::InCubic, t / kMenuSlideSeconds)));
                               }});
    auto& place = menu.AddComponent<SlideRestPlace>();
    place.animator = Ref<engine::Animator>(anim);
    place.rest = rest;
    anim.SetDefaultState("Out");
    anim.AddTransition({"Out", "SlideIn", "", TouchEventSystem::kMenuBool, true, false});
    anim.AddTransition({"SlideOut", "SlideIn", "", TouchEventSystem::kMenuBool, true, false});
    anim.AddTransition({"SlideIn", "SlideOut", "", TouchEventSystem::kMenuBool, false, false});
    return anim;
}

// --- scene components of the screens ------------------------------------------------------------------

// Shows the table background of the screen's orientation.
class TableBackdrop : public engine::Component {
public:
    Ref<GameObject> portrait;
    Ref<GameObject> landscape;
    void Start() override {
        engine().ScreenChanged.Add<&TableBackdrop::Apply>(*this);
        Apply();
    }
    void OnDestroy() override { engine().ScreenChanged.Remove<&TableBackdrop::Apply>(*this); }
    void Apply() {
        const bool p = engine().IsPortrait();
        if (auto* o = portrait.Get()) o->SetActive(p);
        if (auto* o = landscape.Get()) o->SetActive(!p);
    }
};

// Portrait canvases are laid out on 1080x1920, landscape ones on 1920x1080, so nothing gets tiny.
class CanvasOrientation : public engine::Component {
public:
    void Awake() override { Apply(); }
    void Start() override { engine().ScreenChanged.Add<&CanvasOrientation::Apply>(*this); }
    void OnDestroy() override { engine().ScreenChanged.Remove<&CanvasOrientation::Apply>(*this); }
    void Apply() {
        auto* c = gameObject().GetComponent<engine::Canvas>();
        if (!c) return;
        const Vec2 want = engine().IsPortrait() ? Vec2{1080, 1920} : Vec2{1920, 1080};
        if (c->referenceResolution.x == want.x && c->referenceResolution.y == want.y) return;
        c->referenceResolution = want;
        c->Refresh();
    }
};

// A tap beside the open settings menu closes it: a clear catcher lies under the menu while it is out.
class MenuCatcher : public engine::Component {
public:
    Ref<engine::Animator> menu;
    Ref<GameObject> catcher;
    void LateUpdate() override {
        GameObject* c = catcher.Get();
        if (!c || !menu) return;
        const bool open = menu->GetBool(TouchEventSystem::kMenuBool);
        if (c->activeSelf() != open) c->SetActive(open);
    }
};

// Puts an object at one anchored position in portrait and another in landscape.
class OrientationPlace : public engine::Component {
public:
    Vec2 portrait, landscape;
    void Start() override {
        engine().ScreenChanged.Add<&OrientationPlace::Apply>(*this);
        Apply();
    }
    void OnDestroy() override { engine().ScreenChanged.Remove<&OrientationPlace::Apply>(*this); }
    void Apply() { transform().SetAnchoredPosition(engine().IsPortrait() ? portrait : landscape); }
};

// The restarts of a result panel (a new deal, the same deal) show once its guard has passed.
class RestartReadyLook : public engine::Component {
public:
    std::vector<Ref<engine::FadeGroup>> groups;
    void Update() override {
        auto* hud = HudSystem::Instance(engine());
        if (!hud) return;
        const bool ready = hud->IsReadyRestart;
        if (known_ && ready == shown_) return;
        known_ = true;
        shown_ = ready;
        for (const auto& group : groups)
            if (auto* g = group.Get()) g->SetAlpha(ready ? 1.f : 0.45f);
    }

private:
    bool known_ = false;
    bool shown_ = false;
};

// The stock's button lies over the stock of the layout in use, above its cards, and follows it.
class StockButtonPlace : public engine::Component {
public:
    void LateUpdate() override {
        auto* stock = HidenCardsManager::Instance(engine());
        GameObject* anchor = stock ? stock->TransformCardsHidden.Get() : nullptr;
        if (!anchor) return;
        const engine::Vec3 at = anchor->transform().position();
        const engine::Vec3 mine = transform().position();
        if (at.x != mine.x || at.y != mine.y) transform().SetPosition({at.x, at.y, mine.z});
    }
};

// The HUD pieces the theme art does not list: the bars and the menu buttons follow the theme in use.
class HudThemeLook : public engine::Component {
public:
    std::vector<Ref<engine::Image>> bars;
    std::vector<Ref<engine::Image>> menuButtons;
    std::array<engine::SpritePtr, 2> barArt, menuArt;
    void LateUpdate() override {
        auto* play = GamePlay::Instance(engine());
        const int theme = play && play->GameThemes == Enums::Themes::Candy ? 1 : 0;
        if (theme == applied_) return;
        applied_ = theme;
        for (auto& b : bars)
            if (b) b->SetSprite(barArt[theme]);
        for (auto& m : menuButtons)
            if (m) m->SetSprite(menuArt[theme]);
    }

private:
    int applied_ = -1;
};

// Hands the controller its layout roots and its blur canvas when the scene wakes (before any Start).
class ControllerWiring : public engine::Component {
public:
    std::array<Ref<GameObject>, 4> roots;  // portrait right, portrait left, landscape right, landscape left
    Ref<engine::Canvas> blur;
    void Awake() override {
        auto* play = GamePlay::Instance(engine());
        if (!play) return;
        play->PortraitRightTransform = roots[0];
        play->PortraitLeftTransform = roots[1];
        play->LandscapeRightTransform = roots[2];
        play->LandscapeLeftTransform = roots[3];
        play->blur = blur;
    }
};

// The mode choice blurs the full stock behind it until a mode is picked.
class ModePanelBlur : public engine::Component {
public:
    void Start() override {
        if (auto* play = GamePlay::Instance(engine())) play->EnableBlur();
    }
};

// The playing scene's sounds and music, in SoundIndex then MusicIndex order.
constexpr std::array<const char*, 9> kSoundNames{"Draw",         "Error",         "Press",
                                                 "Background_I", "Background_II", "Background_III",
                                                 "WinMusic",     "LoseMusic",     "StartMusic"};
// Those made while the playing scene loads. Not the music beds: a game plays one of the three, chosen as
// play begins, and the sound system has it made while the start music fades out.
constexpr std::array<const char*, 6> kSoundsMadeAhead{"Draw",     "Error",     "Press",
                                                      "WinMusic", "LoseMusic", "StartMusic"};

// --- the loading scene ---------------------------------------------------------------------------------

// While the loading screen fades in, the playing screens' pictures are drawn on spare cores, so that
// building the playing scene finds them ready (it waits for any still being drawn).
struct ScreenArtPrefetch {
    const art::SpriteLibrary* library = nullptr;  // the library already asked for the screens' art
    std::shared_future<void> sounds;              // the scene's sounds, synthesized on a spare core
};

// The screens' pictures other than the cards (those are drawn at the table's card size). Of the four
// full-screen table backdrops only the one of the chosen theme and the screen's orientation: each
// holds a screen's worth of pixels, and the others are drawn if they are ever shown.
std::vector<std::string> ScreenArtNames(engine::Engine& e) {
    const bool candy = Contains::CurrentStyle(e) == Enums::Themes::Candy;
    const std::string backdrop =
        std::string(e.IsPortrait() ? "table_portrait_" : "table_landscape_") + (candy ? "candy" : "default");
    // The result panels of the other theme likewise.
    auto otherPanel = [candy](const std::string& n) {
        const bool candyPanel = n.size() > 6 && n.compare(n.size() - 6, 6, "_candy") == 0;
        return n.rfind("result_panel_", 0) == 0 && candyPanel != candy;
    };
    std::vector<std::string> v;
    for (const std::string& n : art::SpriteLibrary::Names(art::Sheet::Solitaire))
        if (n.rfind("card_", 0) != 0 && (n.rfind("table_", 0) != 0 || n == backdrop) && !otherPanel(n))
            v.push_back(n);
    for (const std::string& n : art::SpriteLibrary::Names(art::Sheet::Common)) v.push_back(n);
    return v;
}

// `everyVisit`: the loading screen asks on each visit, since leaving the playing scene lets go of the art
// and sounds nothing holds (those still there are found made at once); the playing scene's preparation
// asks only when nothing was asked for this library yet (started without the loading screen).
void PrefetchScreenArt(engine::Engine& e, bool everyVisit) {
    // The card faces and backs at the size the table will show them; CardArtFor asks once per size.
    CardArtFor(e, e.screenWidth(), e.screenHeight());
    art::SpriteLibrary& lib = Sprites(e);
    auto& done = e.values().Get<ScreenArtPrefetch>();
    const bool asked = done.library == &lib;
    if (asked && !everyVisit) return;
    done.library = &lib;
    // The sounds too, meanwhile (the library lets a second caller wait for a clip being made).
    if (!done.sounds.valid() || done.sounds.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        done.sounds = std::async(std::launch::async, [sounds = SharedSounds(e)] {
                          for (const char* name : kSoundsMadeAhead) sounds->MakeAhead(name);
                      }).share();
    lib.Prefetch(ScreenArtNames(e), 3);
}

// Preparing the playing scene finishes the pictures the loading scene asked for, a fixed share per
// frame: what the spare cores have not drawn yet the main thread draws itself. So the bar follows the
// drawing, building the scene draws nothing, and a load takes the same number of frames everywhere.
constexpr int kPrepareFrames = 6;

std::function<float()> PreparePlayingScene(engine::Engine& e) {
    PrefetchScreenArt(e, false);
    return [&e, sounds = e.values().Get<ScreenArtPrefetch>().sounds, names = ScreenArtNames(e),
            polls = 0]() mutable {
        const float part = std::min(1.f, static_cast<float>(++polls) / kPrepareFrames);
        art::SpriteLibrary& lib = Sprites(e);
        const size_t want = static_cast<size_t>(std::ceil(part * static_cast<float>(names.size())));
        // Drawing ahead skips a sprite drawn before (its pixels may have been let go for its texture).
        for (size_t i = 0; i < want; ++i)
            if (engine::SpritePtr sprite = lib.Get(names[i])) sprite->DrawAhead();
        DrawCardArtUpTo(e, part);
        if (part >= 1 && sounds.valid()) sounds.wait();
        return part;
    };
}

void BuildLoadingScreen(engine::Engine& e) {
    PrefetchScreenArt(e, true);
    GameObject& camObj = e.CreateObject("LoadingCamera");
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.backgroundColor = Color::Rgb8(0x0E, 0x56, 0x34);

    GameObject& root = e.CreateObject(paths::kLoading);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortOrder = 100;
    root.AddComponent<CanvasOrientation>();
    auto& fade = root.AddComponent<engine::FadeGroup>();
    fade.SetAlpha(0);
    fade.interactable = false;
    auto& loading = root.AddComponent<LoadingBehaviour>();
    loading.canvasGroup = Ref<engine::FadeGroup>(fade);

    Img(e, Stretched(root, "Background"), "loading_background");
    GameObject& title = Rect(root, "Title", {0, 300}, {900, 520});
    AnchorAt(title, {0.5f, 0.5f});
    // A fan of five cards, the game's emblem.
    const char* fan[5] = {"card_default_spades_1", "card_default_hearts_13", "card_default_clubs_12",
                          "card_default_diamonds_11", "card_default_spades_10"};
    for (int i = 0; i < 5; ++i) {
        GameObject& c = Rect(title, "Card" + std::to_string(i), {(i - 2) * 95.f, 60 - std::abs(i - 2) * 18.f},
                             {200, 280});
        c.transform().SetLocalRotation((2 - i) * 11.f);
        auto& img = Img(e, c, fan[i]);
        img.preserveAspect = true;
        img.raycastTarget = false;
    }
    WhiteLabel(title, "Name", "Solitaire", 130, {0, -200}, {900, 160});
    auto placeFor = [](GameObject& o, Vec2 portrait, Vec2 landscape) {
        auto& p = o.AddComponent<OrientationPlace>();
        p.portrait = portrait;
        p.landscape = landscape;
    };
    placeFor(title, {0, 300}, {0, 140});
    GameObject& bar = Rect(root, "Progress", {0, -420}, {800, 60});
    placeFor(bar, {0, -420}, {0, -300});
    Img(e, bar, "loading_bar_frame", true).raycastTarget = false;
    GameObject& fill = Rect(bar, "Fill", {0, 0}, {780, 44});
    auto& fillImg = Img(e, fill, "loading_bar_fill", false);
    fillImg.type = engine::ImageType::Filled;
    fillImg.fillMethod = engine::FillMethod::Horizontal;
    fillImg.SetFillAmount(0);
    fillImg.raycastTarget = false;
    loading.UILoadingProcess = Ref<engine::Image>(fillImg);
    auto& info = WhiteLabel(root, "Information", "", 44, {0, -520}, {900, 70});
    placeFor(info.gameObject(), {0, -520}, {0, -390});
    loading.UILoadingInformation = Ref<engine::Text>(info);
    // Active at first so that it wakes as the scene's loading screen; it goes idle after its load.

    GameObject& keeperObj = e.CreateObject(paths::kKeeper);
    auto& keeper = keeperObj.AddComponent<Games::RemovableContentt>();
    keeper.remoavableList.emplace_back(root);

    e.CreateObject("GameInit").AddComponent<GameInit>();
}

// --- the playing scene: screens ------------------------------------------------------------------------

struct LayoutHud {
    GameObject* root = nullptr;
    bool portrait = true;
    bool right = true;
};

struct ScreenParts {
    HudSystem* hud = nullptr;
    engine::Animator* menu = nullptr;
    engine::Canvas* overlay = nullptr;
};

void BuildSound(engine::Engine& e) {
    GameObject& o = e.CreateObject("SoundSystems");
    auto& s = o.AddComponent<SoundSystems>();
    using SI = Enums::SoundIndex;
    using MI = Enums::MusicIndex;
    for (auto [index, name] : std::array<std::pair<SI, const char*>, 3>{
             {{SI::Draw, kSoundNames[0]}, {SI::Error, kSoundNames[1]}, {SI::Press, kSoundNames[2]}}})
        s.soundItems.push_back({index, Sound(e, name)});
    for (auto [index, name] : std::array<std::pair<MI, const char*>, 6>{{{MI::Background_I, kSoundNames[3]},
                                                                         {MI::Background_II, kSoundNames[4]},
                                                                         {MI::Background_III, kSoundNames[5]},
                                                                         {MI::WinMusic, kSoundNames[6]},
                                                                         {MI::LoseMusic, kSoundNames[7]},
                                                                         {MI::StartMusic, kSoundNames[8]}}})
        s.musicItems.push_back({index, Sound(e, name)});
}

void BuildBackdrop(engine::Engine& e, HudSystem& hud) {
    GameObject& root = e.CreateObject("SolitaireBackdrop");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortOrder = -50;
    canvas.screenMatch = engine::ScreenMatch::Shrink;
    GameObject& p = Stretched(root, "Portrait");
    auto& pi = Img(e, p, "table_portrait_default");
    pi.raycastTarget = false;
    GameObject& l = Stretched(root, "Landscape");
    auto& li = Img(e, l, "table_landscape_default");
    li.raycastTarget = false;
    hud.imageContents.PortraitBackground.emplace_back(pi);
    hud.imageContents.LandscapeBackground.emplace_back(li);
    auto& backdrop = root.AddComponent<TableBackdrop>();
    backdrop.portrait = Ref<GameObject>(p);
    backdrop.landscape = Ref<GameObject>(l);
}

// One layout's HUD: the figures bar and the command buttons, placed for its orientation and hand.
// The settings menu's animator, made after the layouts whose menu buttons open it.
using MenuSlot = std::shared_ptr<Ref<engine::Animator>>;

void BuildLayoutHud(engine::Engine& e, GameObject& hudCanvas, HudSystem& hud, HudThemeLook& look,
                    const MenuSlot& menuSlot, const std::string& name, bool portrait, bool right,
                    GameObject*& out) {
    GameObject& root = Stretched(hudCanvas, name);
    out = &root;
    // The figures bar across the top.
    GameObject& top = Rect(root, "TopBar", {0, 0}, {0, portrait ? 150.f : 120.f});
    top.transform().SetAnchors({0, 1}, {1, 1});
    top.transform().SetPivot({0.5f, 1});
    top.transform().SetSizeDelta({0, portrait ? 150.f : 120.f});
    top.transform().SetAnchoredPosition({0, 0});
    auto& barImg = Img(e, top, "sol_hud_bar", true);
    barImg.raycastTarget = false;
    look.bars.emplace_back(barImg);
    const float fs = portrait ? 46 : 44;
    const float y = portrait ? -66 : -54;
    // Each figure has a third of the bar (less a margin), so a narrow screen shrinks its text rather
    // than running one figure into the next.
    auto addFigure = [&](const std::string& n, int third, const std::string& text) -> engine::Text& {
        GameObject& slot = Rect(top, n, {0, 0}, {0, 80});
        slot.transform().SetAnchors({third / 3.f, 1}, {(third + 1) / 3.f, 1});
        slot.transform().SetSizeDelta({-24, 80});
        slot.transform().SetAnchoredPosition({0, y});
        auto& t = slot.AddComponent<engine::Text>();
        t.SetText(text);
        t.SetFontSize(fs);
        t.SetColor(Color::White());
        t.bold = true;
        t.outlineWidth = 2;
        t.outlineColor = Color(0, 0, 0, 0.35f);
        t.overflow = engine::TextOverflow::Shrink;
        return t;
    };
    hud.UITimeDisplay.emplace_back(addFigure("Time", 0, "Time: 00:00"));
    hud.UIScoreDisplay.emplace_back(addFigure("Score", 1, "Score: 0"));
    hud.UIMoveDisplay.emplace_back(addFigure("Moves", 2, "Moves: 0"));

    struct Cmd {
        const char* name;
        const char* art;
        const char* caption;
        std::function<void()> fn;
        std::vector<Ref<engine::Image>>* themed;
    };
    std::vector<Cmd> cmds = {
        {"MenuButton", "menu", "Menu",
         [&e, menuSlot] {
             if (auto* t = TouchEventSystem::Instance(e)) t->TouchShowMenuSettings(menuSlot->Get());
         },
         nullptr},
        {"ThemesButton", "themes", "Themes", Command(e, &TouchEventSystem::DoShowDialogThemes),
         &hud.imageContents.ImageThemes},
        {"HintButton", "hint", "Hint", Command(e, &TouchEventSystem::TouchHintGame),
         &hud.imageContents.ImageHint},
        {"UndoButton", "undo", "Undo", Command(e, &TouchEventSystem::TouchUndo),
         &hud.imageContents.ImageUndo},
        {"RestartButton", "restart", "New", Command(e, &TouchEventSystem::TouchRestartGame),
         &hud.imageContents.ImageRestart},
    };
    // The thumb's side gets undo and hint: left-handed layouts mirror the order.
    if (!right) std::reverse(cmds.begin(), cmds.end());

    GameObject& bar = Rect(root, "Commands", {0, 0}, {0, 0});
    if (portrait) {
        bar.transform().SetAnchors({0, 0}, {1, 0});
        bar.transform().SetPivot({0.5f, 0});
        bar.transform().SetSizeDelta({0, 200});
        // Slides up into place on the first portrait bar check.
        bar.transform().SetAnchoredPosition({0, -220});
        hud.barMenu.emplace_back(bar);
        auto& bg = Img(e, bar, "sol_hud_bar", true);
        bg.raycastTarget = false;
        look.bars.emplace_back(bg);
        for (size_t i = 0; i < cmds.size(); ++i) {
            const float ax = (i + 0.5f) / cmds.size();
            engine::Image& img =
                HudButton(e, bar, cmds[i].name, cmds[i].art, cmds[i].caption, {0, 0}, 118, cmds[i].fn);
            img.gameObject().transform().SetAnchors({ax, 0.5f}, {ax, 0.5f});
            img.gameObject().transform().SetAnchoredPosition({0, 18});
            if (cmds[i].themed)
                cmds[i].themed->emplace_back(img);
            else
                look.menuButtons.emplace_back(img);
        }
    } else {
        // Landscape: a column of commands at the hand's edge, below the figures bar.
        const float ax = right ? 1.f : 0.f;
        bar.transform().SetAnchors({ax, 0}, {ax, 1});
        bar.transform().SetPivot({ax, 0.5f});
        bar.transform().SetSizeDelta({200, -120});
        bar.transform().SetAnchoredPosition({0, -60});
        auto& bg = Img(e, bar, "sol_hud_bar", true);
        bg.raycastTarget = false;
        bg.SetColor(Color(1, 1, 1, 0.85f));
        look.bars.emplace_back(bg);
        for (size_t i = 0; i < cmds.size(); ++i) {
            const float ay = 1 - (i + 0.5f) / cmds.size();
            engine::Image& img =
                HudButton(e, bar, cmds[i].name, cmds[i].art, cmds[i].caption, {0, 0}, 104, cmds[i].fn);
            img.gameObject().transform().SetAnchors({0.5f, ay}, {0.5f, ay});
            img.gameObject().transform().SetAnchoredPosition({0, 14});
            if (cmds[i].themed)
                cmds[i].themed->emplace_back(img);
            else
                look.menuButtons.emplace_back(img);
        }
    }
}

void BuildModePanel(engine::Engine& e, GameObject& overlay) {
    GameObject& root = Stretched(overlay, "ModePanel");
    auto& fade = root.AddComponent<engine::FadeGroup>();
    root.AddComponent<ModePanelBlur>();
    TouchTrap(e, root, 0.35f);
    GameObject& panel = Rect(root, "Panel", {0, 0}, {900, 820});
    panel.AddComponent<engine::PictureGroup>();  // fades out as one
    Img(e, panel, "panel", true);
    GameObject& ribbon = Rect(panel, "Header", {0, 380}, {760, 130});
    Img(e, ribbon, "panel_header", true);
    WhiteLabel(ribbon, "Title", "Solitaire", 62, {0, 8}, {560, 90});
    Label(panel, "Question", "How many cards per draw?", 48, {0, 200}, {760, 80}, kInk, true);
    Ref<engine::FadeGroup> group(fade);
    auto pick = [&e, group](bool hard) {
        return [&e, group, hard] {
            auto* t = TouchEventSystem::Instance(e);
            if (!t) return;
            hard ? t->TouchGameHard() : t->TouchGameEasy();
            t->TouchDisableCanvasGroup(group.Get());
        };
    };
    WideButton(e, panel, "EasyButton", "green", "", "Easy", {0, 30}, {620, 160}, pick(false));
    Label(panel, "EasyNote", "Draw 1 card", 38, {0, -70}, {600, 60}, kSoftInk);
    WideButton(e, panel, "HardButton", "orange", "", "Hard", {0, -200}, {620, 160}, pick(true));
    Label(panel, "HardNote", "Draw 3 cards", 38, {0, -300}, {600, 60}, kSoftInk);
}

// Where the result screen's parts sit: under the panel in portrait; in landscape the panel rises and
// the three buttons share one row beneath it, clear of the deal number at the bottom edge.
struct ResultPlace {
    Vec2 portrait, landscape;
};
constexpr ResultPlace kResultPanelPlace{{0, 120}, {0, 95}};
constexpr ResultPlace kNewGamePlace{{-210, -420}, {-490, -375}};
constexpr ResultPlace kResultLobbyPlace{{220, -420}, {450, -375}};
constexpr ResultPlace kResultReplayPlace{{0, -590}, {0, -375}};

void PlaceByOrientation(GameObject& o, ResultPlace place) {
    auto& p = o.AddComponent<OrientationPlace>();
    p.portrait = place.portrait;
    p.landscape = place.landscape;
}

void BuildResultPanels(engine::Engine& e, GameObject& overlay, HudSystem& hud) {
    GameObject& root = Stretched(overlay, "Result");
    TouchTrap(e, root, 0.3f);
    // Tapping anywhere on the panel's screen restarts once the guard has passed.
    Clickable(root.Find("Tint") ? *root.Find("Tint") : root, [&e] {
        if (auto* h = HudSystem::Instance(e)) h->RestartGame();
    });
    hud.UIBanner = Ref<GameObject>(root);
    for (bool win : {true, false}) {
        GameObject& p = Rect(root, win ? "Win" : "Lose", kResultPanelPlace.portrait, {800, 700});
        PlaceByOrientation(p, kResultPanelPlace);
        auto& img = Img(e, p, win ? "result_panel_win" : "result_panel_lose");
        img.preserveAspect = true;
        BuildResultFigures(e, p, img, win);
        (win ? hud.UIWin : hud.UILose) = Ref<GameObject>(p);
        p.SetActive(false);
    }
    // The restart and lobby buttons sit on the result screen itself; the restart lights up once the
    // panel's guard has passed.
    auto& again = WideButton(e, root, "NewGameButton", "green", "play", "New game", kNewGamePlace.portrait,
                             {420, 150}, [&e] {
                                 if (auto* h = HudSystem::Instance(e)) h->RestartGame();
                             });
    PlaceByOrientation(again.gameObject(), kNewGamePlace);
    root.AddComponent<RestartReadyLook>().groups.emplace_back(
        again.gameObject().AddComponent<engine::FadeGroup>());
    auto& lobby = WideButton(e, root, "LobbyButton", "purple", "home", "Ludo", kResultLobbyPlace.portrait,
                             {340, 150}, Command(e, &TouchEventSystem::Lobby));
    PlaceByOrientation(lobby.gameObject(), kResultLobbyPlace);
    root.SetActive(false);
}

void BuildSettingsMenu(engine::Engine& e, GameObject& overlay, engine::Animator*& menuOut) {
    GameObject& catcher = Stretched(overlay, "MenuCatcher");
    Img(e, catcher, "").SetColor(Color::Clear());
    GameObject& menu = Rect(overlay, "SettingsMenu", {0, 0}, {880, 620});
    AnchorAt(menu, {0.5f, 0});
    menu.transform().SetPivot({0.5f, 0});
    Img(e, menu, "panel", true);
    GameObject& ribbon = Rect(menu, "Header", {0, 290}, {640, 120});
    Img(e, ribbon, "panel_header", true);
    WhiteLabel(ribbon, "Title", "Menu", 58, {0, 8}, {480, 84});
    const Vec2 out{0, -1100};  // well below the screen, also once other entries make it taller
    const Vec2 in{0, 230};
    // Header and close button included, the menu stands 960 units tall once every entry is in: on a
    // landscape screen (1080 high) it rests lower to show them all.
    const Vec2 inLandscape{0, 60};
    engine::Animator& anim = SlideAnimator(menu, out, in, inLandscape);
    menuOut = &anim;
    Ref<engine::Animator> a(anim);
    auto& watch = overlay.AddComponent<MenuCatcher>();
    watch.menu = a;
    watch.catcher = Ref<GameObject>(catcher);
    catcher.SetActive(false);
    Clickable(catcher, [&e, a] {
        if (auto* t = TouchEventSystem::Instance(e)) t->TouchHideMenuSettings(a.Get());
    }).pressedScale = 1;
    auto thenHide = [&e, a](std::function<void()> fn) {
        return [&e, a, fn] {
            if (auto* t = TouchEventSystem::Instance(e)) t->TouchHideMenuSettings(a.Get());
            fn();
        };
    };
    WideButton(e, menu, "OptionsButton", "blue", "options", "Options", {0, 140}, {620, 130},
               thenHide(Command(e, &TouchEventSystem::TouchDialogOptions)));
    WideButton(e, menu, "ThemesButton", "orange", "themes", "Themes", {0, -10}, {620, 130},
               thenHide(Command(e, &TouchEventSystem::DoShowDialogThemes)));
    WideButton(e, menu, "LobbyButton", "purple", "home", "Back to Ludo", {0, -160}, {620, 130},
               Command(e, &TouchEventSystem::Lobby));
    GameObject& close = Rect(menu, "CloseButton", {380, 290}, {110, 110});
    Img(e, close, "button_round_red");
    auto& x = Img(e, Rect(close, "Icon", {0, 4}, {60, 60}), "icon_close");
    x.raycastTarget = false;
    Clickable(close, [&e, a] {
        if (auto* t = TouchEventSystem::Instance(e)) t->TouchHideMenuSettings(a.Get());
    });
}

// Parts shared by the three dialog templates.
struct DialogFrame {
    GameObject* panel = nullptr;
    GameObject* contentDefault = nullptr;
    GameObject* contentCandy = nullptr;
};

DialogFrame MakeDialogFrame(engine::Engine& e, GameObject& root, DialogInterface& dialog, Vec2 size,
                            const std::string& title, std::vector<Ref<engine::Text>>* titles = nullptr) {
    root.transform().Stretch();
    auto& fade = root.AddComponent<engine::FadeGroup>();
    TouchTrap(e, root, 0.25f);
    GameObject& panel = Rect(root, "Panel", {0, 0}, size);
    panel.AddComponent<engine::PictureGroup>();  // pops in and shrinks away as one
    DialogFrame f;
    f.panel = &panel;
    for (bool candy : {false, true}) {
        GameObject& c = Stretched(panel, candy ? "Content_Candy" : "Content_Default");
        auto& body = Img(e, c, "panel", true);
        GameObject& ribbon = Rect(c, "Header", {0, size.y / 2 - 30}, {std::min(720.f, size.x - 80), 130});
        auto& rib = Img(e, ribbon, "panel_header", true);
        if (candy) {
            body.SetColor(Color::Rgb8(0xFF, 0xF0, 0xF6));
            rib.SetColor(kCandyRim);
        }
        auto& t = WhiteLabel(ribbon, "Title", title, 60, {0, 8}, {std::min(720.f, size.x - 80) - 170, 90});
        if (titles) titles->emplace_back(t);
        (candy ? f.contentCandy : f.contentDefault) = &c;
    }
    f.contentCandy->SetActive(false);
    dialog.controller = Ref<engine::Animator>(DialogAnimator(root, panel, fade));
    return f;
}

void CloseButton(engine::Engine& e, GameObject& content, Vec2 size, std::function<void()> fn) {
    GameObject& close = Rect(content, "CloseButton", {size.x / 2 - 60, size.y / 2 - 40}, {110, 110});
    Img(e, close, "button_round_red");
    Img(e, Rect(close, "Icon", {0, 4}, {60, 60}), "icon_close").raycastTarget = false;
    Clickable(close, std::move(fn));
}

void YesNoTemplate(engine::Engine& e, GameObject& root) {
    auto& d = root.AddComponent<DialogYesNo>();
    const Vec2 size{900, 640};
    DialogFrame f = MakeDialogFrame(e, root, d, size, "", &d.UITitle);
    Ref<DialogYesNo> self(d);
    for (GameObject* c : {f.contentDefault, f.contentCandy}) {
        d.UIMessage.emplace_back(Label(*c, "Message", "", 50, {0, 70}, {760, 200}, kInk, true));
        d.UIMessage.back()->overflow = engine::TextOverflow::Wrap;
        WideButton(e, *c, "YesButton", "green", "yes", "Yes", {-200, -170}, {340, 150}, [self] {
            if (self) self->Yes();
        });
        WideButton(e, *c, "NoButton", "red", "no", "No", {200, -170}, {340, 150}, [self] {
            if (self) self->No();
        });
        CloseButton(e, *c, size, [self] {
            if (self) self->Close();
        });
    }
    d.Content_Default = Ref<GameObject>(f.contentDefault);
    d.Content_Candy = Ref<GameObject>(f.contentCandy);
}

void OptionsTemplate(engine::Engine& e, GameObject& root) {
    auto& d = root.AddComponent<DialogOptions>();
    const Vec2 size{900, 940};
    DialogFrame f = MakeDialogFrame(e, root, d, size, "Options");
    Ref<DialogOptions> self(d);
    for (GameObject* c : {f.contentDefault, f.contentCandy}) {
        d.Handle.emplace_back(SwitchRow(e, *c, "HandleRow", "Right-handed", 250));
        d.Sound.emplace_back(SwitchRow(e, *c, "SoundRow", "Sound", 110));
        d.Music.emplace_back(SwitchRow(e, *c, "MusicRow", "Music", -30));
        WideButton(e, *c, "ThemesButton", "orange", "themes", "Card themes", {0, -230}, {560, 140}, [self] {
            if (self) self->ShowThemesDialog();
        });
        CloseButton(e, *c, size, [self] {
            if (self) self->Hide();
        });
    }
    d.Content_Default = Ref<GameObject>(f.contentDefault);
    d.Content_Candy = Ref<GameObject>(f.contentCandy);
}

void ThemesTemplate(engine::Engine& e, GameObject& root) {
    auto& d = root.AddComponent<DialogThemes>();
    const Vec2 size{940, 900};
    DialogFrame f = MakeDialogFrame(e, root, d, size, "Card themes");
    Ref<DialogThemes> self(d);
    for (GameObject* c : {f.contentDefault, f.contentCandy}) {
        const std::array<const char*, 2> names{"Classic", "Candy"};
        const std::array<const char*, 2> prefix{"default", "candy"};
        for (int id = 0; id < 2; ++id) {
            const float x = id == 0 ? -210.f : 210.f;
            GameObject& choice = Rect(*c, id == 0 ? "DefaultButton" : "CandyButton", {x, 40}, {360, 520});
            auto& frame = Img(e, choice, "name_field", true);
            frame.SetColor(Color(1, 1, 1, 0.9f));
            GameObject& back = Rect(choice, "Back", {-40, 60}, {200, 280});
            back.transform().SetLocalRotation(8);
            Img(e, back, std::string("card_back_") + prefix[id]).raycastTarget = false;
            GameObject& face = Rect(choice, "Face", {40, 40}, {200, 280});
            face.transform().SetLocalRotation(-6);
            Img(e, face, std::string("card_") + prefix[id] + "_hearts_1").raycastTarget = false;
            Label(choice, "Name", names[id], 50, {0, -200}, {320, 70}, kInk, true);
            Clickable(choice, [self, id] {
                if (self) self->ChangeTheme(id);
            });
        }
        CloseButton(e, *c, size, [self] {
            if (self) self->Hide();
        });
    }
    d.Content_Default = Ref<GameObject>(f.contentDefault);
    d.Content_Candy = Ref<GameObject>(f.contentCandy);
}

void BuildScreens(engine::Engine& e) {
    BuildSound(e);

    GameObject& hudObj = e.CreateObject(paths::kHud);
    auto& hudCanvas = hudObj.AddComponent<engine::Canvas>();
    hudCanvas.sortOrder = 10;
    auto& hudFade = hudObj.AddComponent<engine::FadeGroup>();
    hudObj.AddComponent<CanvasOrientation>();
    auto& hud = e.CreateObject("HudSystem").AddComponent<HudSystem>();
    hud.HudUI = Ref<engine::FadeGroup>(hudFade);

    BuildBackdrop(e, hud);

    // The overlay: mode choice, result panels, the settings menu and the dialogs, over the blur.
    GameObject& overlay = e.CreateObject(paths::kOverlay);
    auto& overlayCanvas = overlay.AddComponent<engine::Canvas>();
    overlayCanvas.sortOrder = 20;
    overlay.AddComponent<CanvasOrientation>();

    auto menuSlot = std::make_shared<Ref<engine::Animator>>();
    auto& look = hudObj.AddComponent<HudThemeLook>();
    look.barArt = {Sprite(e, "sol_hud_bar"), Sprite(e, "sol_hud_bar_candy")};
    look.menuArt = {Sprite(e, "sol_button_menu"), Sprite(e, "sol_button_candy_menu")};
    std::array<GameObject*, 4> roots{};
    for (int i = 0; i < 4; ++i) {
        BuildLayoutHud(e, hudObj, hud, look, menuSlot, paths::kLayoutNames[i], i < 2, i % 2 == 0, roots[i]);
        // The game's first layout switch shows the one that fits.
        roots[i]->SetActive(false);
    }

    BuildModePanel(e, overlay);
    BuildResultPanels(e, overlay, hud);
    engine::Animator* menu = nullptr;
    BuildSettingsMenu(e, overlay, menu);
    *menuSlot = Ref<engine::Animator>(menu);

    GameObject& dialogs = Stretched(overlay, "Dialogs");
    auto& ds = dialogs.AddComponent<DialogSystem>();
    ds.templateDialogYesNo = [&e](GameObject& o) { YesNoTemplate(e, o); };
    ds.templateDialogOptions = [&e](GameObject& o) { OptionsTemplate(e, o); };
    ds.templateDialogThemes = [&e](GameObject& o) { ThemesTemplate(e, o); };

    e.CreateObject("TouchEventSystem").AddComponent<TouchEventSystem>();
    e.CreateObject("MutilResolution").AddComponent<MutilResolution>();

    // Theme art of the HUD.
    for (auto [style, tag, bg] : std::array<std::tuple<Enums::Themes, const char*, const char*>, 2>{
             {{Enums::Themes::Default, "", "default"}, {Enums::Themes::Candy, "candy_", "candy"}}}) {
        UISpriteContents s;
        s.StyleId = style;
        const std::string t = tag;
        s.spriteUndo = Sprite(e, "sol_button_" + t + "undo");
        s.spriteRestart = Sprite(e, "sol_button_" + t + "restart");
        s.spriteHint = Sprite(e, "sol_button_" + t + "hint");
        s.spriteTheme = Sprite(e, "sol_button_" + t + "themes");
        s.spriteResultCards = Sprite(e, "place_foundation");
        s.spriteResetCards = Sprite(e, "place_stock");
        s.spritePortraitBackground = Sprite(e, std::string("table_portrait_") + bg);
        s.spriteLandscapeBackground = Sprite(e, std::string("table_landscape_") + bg);
        hud.spriteContents.push_back(s);
    }

    // The four layout roots and the blur belong to the game controller, wired once it is awake.
    auto& wiring = hudObj.AddComponent<ControllerWiring>();
    for (int i = 0; i < 4; ++i) wiring.roots[i] = Ref<GameObject>(roots[i]);
    wiring.blur = Ref<engine::Canvas>(overlayCanvas);
}

void BuildStockButton(engine::Engine& e) {
    GameObject* canvas = e.FindObject(solitaire_table_paths::kCanvas);
    if (!canvas) return;
    GameObject& b = canvas->CreateChild("StockButton");
    b.transform().SetSizeDelta({kCardWidth, kCardHeight});
    Img(e, b, "").SetColor(Color::Clear());
    Clickable(b, Command(e, &TouchEventSystem::TouchShowHintCards)).pressedScale = 1;
    b.AddComponent<StockButtonPlace>();
}

void BuildPlayingScene(engine::Engine& e) {
    BuildSolitaireTable(e);
    BuildSolitaireFlow(e);
    BuildScreens(e);
    BuildStockButton(e);
    BuildSolitaireExtras(e);
    // The deal number sits just above the portrait command bar, clear of its captions, and at the very
    // bottom in landscape, clear of the panels.
    if (GameObject* deal = e.FindObject(std::string(paths::kOverlay) + "/DealNumber")) {
        auto& place = deal->AddComponent<OrientationPlace>();
        place.portrait = {0, 206};
        place.landscape = {0, 6};
    }
    // The result panel's replay sits in the panel's button row and waits for its guard like the new game.
    if (GameObject* replay = e.FindObject(solitaire_extras_paths::kResultReplayButton)) {
        PlaceByOrientation(*replay, kResultReplayPlace);
        if (auto* look = replay->parent() ? replay->parent()->GetComponent<RestartReadyLook>() : nullptr)
            look->groups.emplace_back(replay->AddComponent<engine::FadeGroup>());
    }
    // The card pool lives across the solitaire scenes and goes with them when the player leaves.
    if (auto* keeper = Games::RemovableContentt::instance(e))
        if (GameObject* pool = e.FindObject("PoolSystem")) keeper->remoavableList.emplace_back(pool);
}

}  // namespace

void RegisterSolitaireScenes(engine::Engine& engine) {
    engine.scenes().Register({kSolitaireLoadingScene, 1, [](engine::Engine& e) { BuildLoadingScreen(e); }});
    engine.scenes().Register(
        {kSolitairePlayingScene, 2, [](engine::Engine& e) { BuildPlayingScene(e); }, PreparePlayingScene});
}

}  // namespace app
