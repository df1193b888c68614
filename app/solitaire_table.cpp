#include "app/solitaire_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/assets.h"
#include "app/solitaire_scene_paths.h"
#include "art/sprite_library.h"
#include "common/ui_kit.h"
#include "engine/animator.h"
#include "engine/ui.h"
#include "solitaire/cards/card_behaviour.h"
#include "solitaire/cards/data_system.h"
#include "solitaire/cards/helper_cards_manager.h"
#include "solitaire/cards/hiden_cards_manager.h"
#include "solitaire/cards/playing_cards_manager.h"
#include "solitaire/cards/result_cards_manager.h"
#include "solitaire/screens/contains.h"
#include "solitaire/screens/pool_system.h"
#include "solitaire/screens/update_system.h"

namespace app {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using namespace Games::solitaire;
namespace paths = solitaire_table_paths;

constexpr float kPitch = 1.62f;   // column to column
constexpr float kArtWidth = 150;  // the card sprites' natural width in sprite units
constexpr float kPortraitTopRow = -2.95f;
constexpr float kPortraitColumns = -5.45f;
constexpr float kLandscapeTopRow = -2.75f;
constexpr float kLandscapeRowPitch = 2.35f;
constexpr float kLandscapeTableau = -0.55f;    // centre of the tableau, towards the far side
constexpr float kLandscapeFoundations = 7.3f;  // the foundations' column, far side
constexpr float kLandscapeStock = 7.0f;        // the stock and waste column, hand side

const char* SuitName(Enums::CardType t) {
    switch (t) {
        case Enums::CardType::Club:
            return "clubs";
        case Enums::CardType::Heart:
            return "hearts";
        case Enums::CardType::Diamond:
            return "diamonds";
        default:
            return "spades";
    }
}

std::string FaceName(int theme, int index) {
    return std::string(theme == 0 ? "card_default_" : "card_candy_") + SuitName(SuitOfIndex(index)) + "_" +
           std::to_string(static_cast<int>(RankOfIndex(index)));
}
std::string BackName(int theme) { return theme == 0 ? "card_back_default" : "card_back_candy"; }

using Games::ui::Rect;

// Where each pile lies in one layout, in world units.
struct PileLayout {
    std::array<Vec2, 7> columns;
    std::array<Vec2, 4> foundations;
    Vec2 stock, waste;
};

PileLayout LayoutFor(bool portrait, bool right) {
    PileLayout l;
    const float m = right ? 1.f : -1.f;  // left-handed layouts are mirror images
    if (portrait) {
        for (int k = 0; k < 7; ++k) l.columns[k] = {(k - 3) * kPitch, kPortraitColumns};
        for (int f = 0; f < 4; ++f) {
            const int col = right ? f : 3 + f;
            l.foundations[f] = {(col - 3) * kPitch, kPortraitTopRow};
        }
        // The stock sits a little in from the edge, so that its fanned top cards stay in view.
        l.stock = {m * (3 * kPitch - 0.2f), kPortraitTopRow};
        l.waste = {m * kPitch, kPortraitTopRow};
        return l;
    }
    // Landscape: the foundations in one column on the far side, the tableau, then the stock above the
    // waste on the player's hand, leaving room for the command column at that edge.
    for (int k = 0; k < 7; ++k) l.columns[k] = {m * (kLandscapeTableau + (k - 3) * kPitch), kLandscapeTopRow};
    if (!right) std::reverse(l.columns.begin(), l.columns.end());
    for (int f = 0; f < 4; ++f)
        l.foundations[f] = {-m * kLandscapeFoundations, kLandscapeTopRow - f * kLandscapeRowPitch};
    l.stock = {m * kLandscapeStock, kLandscapeTopRow};
    l.waste = {m * kLandscapeStock, kLandscapeTopRow - kLandscapeRowPitch};
    return l;
}

struct CardArtCache {
    std::unique_ptr<art::SpriteLibrary> library;
    std::vector<std::string> names;  // in the order the threads draw them
};

// Half the view's height in world units, as the table camera is fitted to a w x h screen.
float HalfViewHeight(float w, float h) {
    if (w < h) return kTablePortraitWidth * h / w / 2;
    return std::max(kTableLandscapeHeight / 2, kTableLandscapeWidth * h / w / 2);
}

// The card's on-screen width in pixels, rounded: the art is drawn exactly at it.
float CardArtScale(int width, int height) {
    const float w = static_cast<float>(std::max(1, width));
    const float h = static_cast<float>(std::max(1, height));
    const float unitsPerPixel = 2.f * HalfViewHeight(w, h) / h;
    const float cardPx = std::max(8.f, std::round(kCardWidth / unitsPerPixel));
    return cardPx / kArtWidth;
}

// Fits the camera to the screen, keeps the card pictures drawn at the cards' on-screen size, and shows
// the empty-pile outlines of the layout in use.
class TableView : public engine::Component {
public:
    Ref<engine::Camera> camera;
    Ref<GameObject> canvas;                 // a child of the camera's object, held at the world origin
    std::array<Ref<GameObject>, 4> places;  // per layout, in kLayoutNames order
    std::array<Ref<GameObject>, 4> firstColumn;
    std::array<Ref<GameObject>, 4> glows;  // the stock's hint glow per layout, above the stock's cards

    void Awake() override {
        Fit();
        engine().ScreenChanged.Add<&TableView::Fit>(*this);
    }
    void OnDestroy() override { engine().ScreenChanged.Remove<&TableView::Fit>(*this); }

    void Start() override { ShowPlaces(); }
    void LateUpdate() override {
        ShowPlaces();
        ShowShadows();
        FollowStockTop();
    }

    // The stock's glow frames the stock's top card, wherever the fan has put it.
    void FollowStockTop() {
        const HidenCardsManager* hid = HidenCardsManager::Instance(engine());
        if (!hid) return;
        Vec3 at = hid->TransformCardsHidden ? hid->TransformCardsHidden->transform().position() : Vec3{};
        if (!hid->cardsUsingLock.empty() && hid->cardsUsingLock.back())
            at = hid->cardsUsingLock.back()->targetPositionCards;
        for (auto& g : glows)
            if (GameObject* o = g.Get(); o && o->activeSelf() && !(o->transform().position().xy() == at.xy()))
                o->transform().SetPosition({at.x, at.y, o->transform().position().z});
    }

    // In a stacked or fanned pile only the top card casts a shadow; a whole pile's worth would add up to
    // a black smear under it.
    void ShowShadows() {
        engine::Engine& e = engine();
        const PlayingCardsManager* pcm = PlayingCardsManager::Instance(e);
        const ResultCardsManager* rm = ResultCardsManager::Instance(e);
        const HidenCardsManager* hid = HidenCardsManager::Instance(e);
        if (!pcm || !rm || !hid) return;
        auto apply = [](const CardList& l, size_t lit) {
            for (size_t i = 0; i < l.size(); ++i)
                if (CardBehaviour* c = l[i].Get())
                    if (engine::Image* shadow = c->cardUI.UICardsParrent.Get()) {
                        const bool on = i + lit >= l.size();
                        if (shadow->enabled() != on) shadow->SetEnabled(on);
                    }
        };
        for (int k = 0; k < 7; ++k) apply(*pcm->Column(static_cast<Enums::CardPlayingEnums>(k)), 52);
        for (int f = 0; f < 4; ++f) apply(*rm->Foundation(static_cast<Enums::ResultManager>(f)), 1);
        apply(hid->cardsUsingLock, 1);
        apply(hid->cardUsingUnlock, 1);
    }

    void Fit() {
        engine::Camera* cam = camera.Get();
        if (!cam) return;
        engine::Engine& e = engine();
        const float w = static_cast<float>(std::max(1, e.screenWidth()));
        const float h = static_cast<float>(std::max(1, e.screenHeight()));
        const float half = HalfViewHeight(w, h);
        cam->SetOrthographicSize(half);
        cam->transform().SetPosition({0, -half, 0});
        if (GameObject* c = canvas.Get()) c->transform().SetPosition({0, 0, 0});
        RefreshArt();
    }

    // Draws the faces and backs of both themes at the on-screen card size (once per size and engine).
    void RefreshArt() {
        engine::Camera* cam = camera.Get();
        DataSystem* data = DataSystem::Instance(engine());
        if (!cam || !data) return;
        art::SpriteLibrary& lib = CardArtFor(engine(), engine().screenWidth(), engine().screenHeight());
        for (CardStyle& style : data->cardStyle) {
            style.DefaultCards = lib.Get(BackName(style.Id));
            for (size_t i = 0; i < style.cardsData.size(); ++i)
                if (style.cardsData[i])
                    style.cardsData[i]->CardSprite = lib.Get(FaceName(style.Id, static_cast<int>(i)));
        }
        if (PoolSystem* pool = PoolSystem::Instance(engine()))
            for (auto& c : pool->ItemProperties)
                if (CardBehaviour* card = c.Get()) card->RefreshImage();
    }

    void ShowPlaces() {
        const PlayingCardsManager* pcm = PlayingCardsManager::Instance(engine());
        for (size_t i = 0; i < places.size(); ++i) {
            GameObject* p = places[i].Get();
            if (!p) continue;
            const bool inUse = pcm && firstColumn[i] && pcm->TransformCards_1 == firstColumn[i].Get();
            if (p->activeSelf() != inUse) p->SetActive(inUse);
            if (GameObject* g = glows[i].Get(); g && g->activeSelf() != inUse) g->SetActive(inUse);
        }
    }
};

// The card template: a hit box carrying the card, its shadow and its face (which the shake turns).
void MakeCard(GameObject& o) {
    o.transform().SetSizeDelta({kCardWidth, kCardHeight});
    GameObject& shadow = Rect(o, "Shadow", {0.05f, -0.07f}, {kCardWidth, kCardHeight});
    auto& shadowImg = shadow.AddComponent<engine::Image>();
    shadowImg.raycastTarget = false;
    shadowImg.SetColor(engine::Color(0, 0, 0, 0.3f));
    GameObject& face = Rect(o, "Face", {0, 0}, {kCardWidth, kCardHeight});
    auto& faceImg = face.AddComponent<engine::Image>();
    auto& anim = face.AddComponent<engine::Animator>();
    anim.AddState("Idle", {0.05f, false, [](GameObject& g, float) {
                               if (g.transform().localRotation() != 0) g.transform().SetLocalRotation(0);
                           }});
    anim.AddState("Shake", {CardBehaviour::kShakeSeconds, true, [](GameObject& g, float t) {
                                const float phase = t / CardBehaviour::kShakeSeconds * 6.2831853f;
                                g.transform().SetLocalRotation(6.f * std::sin(phase));
                            }});
    anim.AddTransition({"Idle", "Shake", "", CardBehaviour::kRotationParameter, true});
    anim.AddTransition({"Shake", "Idle", "", CardBehaviour::kRotationParameter, false});
    auto& card = o.AddComponent<CardBehaviour>();
    card.cardUI.UICards = Ref<engine::Image>(faceImg);
    card.cardUI.UICardsParrent = Ref<engine::Image>(shadowImg);
    card.animation = Ref<engine::Animator>(anim);
}

}  // namespace

art::SpriteLibrary& CardArtFor(engine::Engine& e, int width, int height) {
    const float scale = CardArtScale(width, height);
    auto& cache = e.values().Get<CardArtCache>();
    if (!cache.library || std::fabs(cache.library->PixelScale() - scale) > 0.005f * scale) {
        cache.library = std::make_unique<art::SpriteLibrary>(scale);
        // Only the chosen theme is drawn ahead: the other one's pictures are drawn if it is ever shown.
        const int theme = static_cast<int>(Contains::CurrentStyle(e));
        cache.names.clear();
        cache.names.push_back(BackName(theme));
        for (int i = 0; i < 52; ++i) cache.names.push_back(FaceName(theme, i));
        const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4);
        cache.library->Prefetch(cache.names, threads);
    }
    return *cache.library;
}

void ReleaseUnusedCardArt(engine::Engine& e) {
    if (auto& library = e.values().Get<CardArtCache>().library) library->ReleaseUnused();
}

float DrawCardArtUpTo(engine::Engine& e, float part) {
    art::SpriteLibrary& lib = CardArtFor(e, e.screenWidth(), e.screenHeight());
    const auto& names = e.values().Get<CardArtCache>().names;
    const size_t want =
        static_cast<size_t>(std::ceil(std::clamp(part, 0.f, 1.f) * static_cast<float>(names.size())));
    for (size_t i = 0; i < want; ++i)
        if (engine::SpritePtr sprite = lib.Get(names[i])) sprite->DrawAhead();
    return names.empty() ? 1.f : static_cast<float>(want) / static_cast<float>(names.size());
}

void BuildSolitaireTable(engine::Engine& e) {
    // The registry first: registering components look for it when they are enabled.
    e.CreateObject(paths::kRegistry).AddComponent<UpdateSystem>();

    GameObject& poolObj = e.CreateObject(paths::kPool);
    poolObj.AddComponent<PoolSystem>().IsPersistence = true;

    // Deck data: both themes' faces in the canonical order; the pictures come from the table view.
    GameObject& cardsObj = e.CreateObject(paths::kCards);
    auto& data = cardsObj.AddComponent<DataSystem>();
    for (int theme = 0; theme < 2; ++theme) {
        CardStyle style;
        style.Id = theme;
        for (int i = 0; i < 52; ++i) {
            auto d = std::make_shared<CardDataProperties>();
            d->cardType = SuitOfIndex(i);
            d->cardValue = RankOfIndex(i);
            style.cardsData.push_back(std::move(d));
        }
        data.cardStyle.push_back(std::move(style));
    }
    data.cardTemplate = [](GameObject& o) { MakeCard(o); };

    auto& columns = cardsObj.AddComponent<PlayingCardsManager>();
    auto& results = cardsObj.AddComponent<ResultCardsManager>();
    auto& hidden = cardsObj.AddComponent<HidenCardsManager>();
    auto& helper = cardsObj.AddComponent<HelperCardsManager>();

    GameObject& table = e.CreateObject(paths::kTable);
    auto& cam = table.AddComponent<engine::Camera>();
    cam.backgroundColor = engine::Color(0.06f, 0.30f, 0.17f, 1);
    GameObject& canvasObj = table.CreateChild("TableCanvas");
    auto& canvas = canvasObj.AddComponent<engine::Canvas>();
    canvas.worldCamera = Ref<engine::Camera>(cam);
    canvas.SetWorldSpace(true);
    canvas.sortOrder = 0;
    canvasObj.transform().SetPosition({0, 0, 0});

    GameObject& placesRoot = canvasObj.CreateChild("Places");
    GameObject& pilesRoot = canvasObj.CreateChild("Piles");
    GameObject& dragLayer = canvasObj.CreateChild("DragLayer");
    helper.holderDefault = Ref<GameObject>(dragLayer);

    auto& view = table.AddComponent<TableView>();
    view.camera = Ref<engine::Camera>(cam);
    view.canvas = Ref<GameObject>(canvasObj);
    view.Fit();

    const Vec2 cardSize{kCardWidth, kCardHeight};
    for (int li = 0; li < 4; ++li) {
        const bool portrait = li < 2, right = li % 2 == 0;
        const PileLayout l = LayoutFor(portrait, right);
        const std::string name = paths::kLayoutNames[li];
        GameObject& piles = pilesRoot.CreateChild(name);
        GameObject& places = placesRoot.CreateChild(name);
        view.places[static_cast<size_t>(li)] = Ref<GameObject>(places);
        auto place = [&](const std::string& pile, Vec2 at, const char* sprite) -> GameObject& {
            GameObject& p = Rect(places, pile, at, cardSize);
            auto& img = p.AddComponent<engine::Image>();
            img.SetSprite(Sprite(e, sprite));
            img.raycastTarget = false;
            return Rect(piles, pile, at, cardSize);
        };
        PlayingCardsManager::TransformContent tc;
        std::array<Ref<GameObject>*, 7> cols{&tc.TransformCards_1, &tc.TransformCards_2, &tc.TransformCards_3,
                                             &tc.TransformCards_4, &tc.TransformCards_5, &tc.TransformCards_6,
                                             &tc.TransformCards_7};
        for (int k = 0; k < 7; ++k)
            *cols[static_cast<size_t>(k)] =
                Ref<GameObject>(place(paths::Column(k + 1), l.columns[k], "place_column"));
        view.firstColumn[static_cast<size_t>(li)] = tc.TransformCards_1;
        ResultCardsManager::TransformContents rc;
        std::array<Ref<GameObject>*, 4> fnd{&rc.TransformCards_1, &rc.TransformCards_2, &rc.TransformCards_3,
                                            &rc.TransformCards_4};
        for (int f = 0; f < 4; ++f)
            *fnd[static_cast<size_t>(f)] =
                Ref<GameObject>(place(paths::Foundation(f + 1), l.foundations[f], "place_foundation"));
        HidenCardsManager::TransformContents hc;
        hc.TransformCardsHidden = Ref<GameObject>(place(paths::kStock, l.stock, "place_stock"));
        hc.TransformCardsShower = Ref<GameObject>(place(paths::kWaste, l.waste, "place_column"));

        // The stock's hint: a glowing outline that pulses while the hint points at the stock.
        GameObject& glow = Rect(piles, "StockHint", l.stock, {1.66f, 2.26f});
        view.glows[static_cast<size_t>(li)] = Ref<GameObject>(glow);
        auto& glowImg = glow.AddComponent<engine::Image>();
        glowImg.SetSprite(Sprite(e, "hint_outline"));
        glowImg.raycastTarget = false;
        glowImg.SetAlpha(0);
        auto& anim = glow.AddComponent<engine::Animator>();
        Ref<engine::Image> glowRef(glowImg);
        anim.AddState("Idle", {0.1f, false, [glowRef](GameObject&, float) {
                                   if (glowRef && glowRef->color().a != 0) glowRef->SetAlpha(0);
                               }});
        anim.AddState("Active", {1.0f, true, [glowRef](GameObject&, float t) {
                                     if (glowRef) glowRef->SetAlpha(0.55f + 0.45f * std::sin(t * 6.2831853f));
                                 }});
        anim.AddTransition({"Idle", "Active", "", HidenCardsManager::kActiveAnimationParameter, true});
        anim.AddTransition({"Active", "Idle", "", HidenCardsManager::kActiveAnimationParameter, false});
        hidden.AnimationHint.emplace_back(anim);

        switch (li) {
            case 0:
                columns.PortraitContentOnRight = tc;
                results.PortraitTransformOnRight = rc;
                hidden.PortraitTransformOnRight = hc;
                break;
            case 1:
                columns.PortraitContentOnLeft = tc;
                results.PortraitTransformOnLeft = rc;
                hidden.PortraitTransformOnLeft = hc;
                break;
            case 2:
                columns.LandscapeContentOnRight = tc;
                results.LandscapeTransformOnRight = rc;
                hidden.LandscapeTransformOnRight = hc;
                break;
            default:
                columns.LandscapeContentOnLeft = tc;
                results.LandscapeTransformOnLeft = rc;
                hidden.LandscapeTransformOnLeft = hc;
                break;
        }
    }
    // Until the game applies the player's layout: the screen's orientation, right-handed.
    if (e.IsPortrait()) {
        columns.UpdatePortraitRight();
        results.UpdatePortraitOnRight();
        hidden.UpdatePortraitOnRight();
    } else {
        columns.UpdateLandscapeRight();
        results.UpdateLandscapeOnRight();
        hidden.UpdateLandscapeOnRight();
    }
}

}  // namespace app
