/*
 * Builds a browsable gallery of the app's sprites and sounds as a registered scene. BuildGallery
 * creates the object tree and hands its parts to Gallery through Refs, which must be set before
 * Start opens the first sheet. ShowSheet then replaces the cells and Relayout places them, writing
 * the content height that GalleryScroll needs to limit scrolling. Sprite cells begin invisible; on
 * each update, Gallery reads the scroll offset and draws sprites near the visible area within a
 * time budget. Taps on cells open the preview or toggle the one shared audio source.
 */
#include "app/gallery_scene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "app/assets.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/ui.h"

namespace app {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;

// Used both to shorten the viewport and to size the header, so the two meet without overlap.
constexpr float kHeaderHeight = 230;
constexpr float kCellWidth = 250;
constexpr float kCellImage = 220;
constexpr float kLabelHeight = 60;
constexpr float kGap = 14;
// Drawing sprites costs time: at most this much per frame, so scrolling stays smooth.
constexpr double kLoadBudgetSeconds = 0.006;

constexpr Color kBackground = Color::Rgb8(0x1B, 0x1E, 0x24);
constexpr Color kCellColor = Color::Rgb8(0x2A, 0x30, 0x3B);
constexpr Color kTabColor = Color::Rgb8(0x3A, 0x42, 0x52);
constexpr Color kAccent = Color::Rgb8(0xE0, 0xA5, 0x26);
constexpr Color kLabelColor = Color::Rgb8(0xD8, 0xDC, 0xE4);

// The order is the sheet index: the first three are cast to art::Sheet in ShowSheet, and index 3
// takes the sound branch. The tabs are built in the same order.
const char* const kSheetNames[4] = {"Common", "Ludo", "Solitaire", "Sounds"};

// Returns the object rather than its Text so that callers can go on to set anchors and position.
// Text too long for the box shrinks from the given size, down to 14.
GameObject& MakeText(GameObject& parent, const std::string& name, const std::string& text, float size,
                     Vec2 box, engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    GameObject& o = parent.CreateChild(name);
    o.transform().SetSizeDelta(box);
    auto& t = o.AddComponent<engine::Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.alignment = align;
    t.overflow = engine::TextOverflow::Shrink;
    t.minFontSize = 14;
    t.SetColor(kLabelColor);
    return o;
}

// Drag to scroll the content vertically, with a little glide after the finger lets go.
class GalleryScroll : public engine::Component {
public:
    Ref<GameObject> content;
    float contentHeight = 0;

    uint32_t PointerEvents() const override { return engine::kBeginDrag | engine::kDrag | engine::kEndDrag; }
    void OnBeginDrag(const engine::PointerEvent&) override {
        dragging_ = true;
        // Touching the sheet during a glide stops it at once.
        velocity_ = 0;
    }
    void OnDrag(const engine::PointerEvent& ev) override {
        const float dy = -ev.delta.y / Scale();  // screen y runs down, canvas y up
        ScrollBy(dy);
        // The floor keeps a tiny or zero frame time from producing a huge velocity.
        const float dt = std::max(engine().deltaTime(), 1.f / 120.f);
        // Averages the newest speed with the previous value, so one uneven event doesn't decide
        // the glide. A first move of 20 units in 1/60 s measures 1200 units/s and stores 600.
        velocity_ = velocity_ * 0.5f + (dy / dt) * 0.5f;
    }
    void OnEndDrag(const engine::PointerEvent&) override { dragging_ = false; }
    void Update() override {
        // During a drag the velocity is left alone, ready for the release. Once the finger is up,
        // anything slower than 30 units/s counts as standing still and ends the glide.
        if (dragging_ || std::fabs(velocity_) < 30.f) {
            if (!dragging_) velocity_ = 0;
            return;
        }
        const float dt = engine().deltaTime();
        ScrollBy(velocity_ * dt);
        // Exponential decay makes the slowdown independent of the frame rate. From 1200 units/s
        // the glide falls below the cutoff of 30 after ln(40) / 4, about 0.9 s.
        velocity_ *= std::exp(-4.f * dt);
        engine().RequestFrame();
    }

    // The content's own y position is the scroll state, with no second copy to keep in step. 0
    // shows the top, and larger values move the content up to reveal lower rows.
    float Offset() const { return content ? content->transform().anchoredPosition().y : 0.f; }
    float ViewHeight() const { return transform().RectSize().y; }
    void ScrollBy(float dy) { SetOffset(Offset() + dy); }
    void SetOffset(float y) {
        if (!content) return;
        // Content shorter than the view gives a limit of 0, which pins it to the top.
        const float maxOffset = std::max(0.f, contentHeight - ViewHeight());
        y = std::clamp(y, 0.f, maxOffset);
        // std::clamp returns the bound itself at either end, so the exact float comparison is
        // reliable here. Clearing the velocity ends a glide that reaches an edge.
        if (y == 0.f || y == maxOffset) velocity_ = 0;
        content->transform().SetAnchoredPosition({0, y});
    }

private:
    // Screen pixels per canvas unit, used to convert drag distances: 30 px at a factor of 1.5 move
    // the sheet 20 units. The lower bound avoids dividing by zero, and without a canvas pixels
    // count as units.
    float Scale() const {
        auto* c = gameObject().GetComponentInParent<engine::Canvas>();
        return c ? std::max(1e-3f, c->ScaleFactor()) : 1.f;
    }
    bool dragging_ = false;
    float velocity_ = 0;
};

// Owns the list of cells for the current sheet and connects it to the scroller, the preview and
// the audio player. The public Refs are filled in by BuildGallery; the methods test them before
// use, so a part that is gone turns the work that needs it into a no-op.
class Gallery : public engine::Component {
public:
    Ref<GalleryScroll> scroll;
    Ref<engine::Text> title;
    Ref<engine::AudioSource> player;
    Ref<GameObject> preview;
    Ref<engine::Image> previewImage;
    Ref<engine::Text> previewLabel;
    std::vector<Ref<engine::Image>> tabs;

    void Start() override {
        engine().ScreenChanged.Add<&Gallery::OnScreenChanged>(*this);
        ShowSheet(0);
    }
    // The handler is bound to this object, so it has to be unregistered before the object goes
    // away.
    void OnDestroy() override { engine().ScreenChanged.Remove<&Gallery::OnScreenChanged>(*this); }

    // Switches to a sheet, with out-of-range indexes clamped to 0..3. Tab colours change and the
    // preview closes even when there is no content to fill. The audio source is not touched, so a
    // playing sound carries on across tabs.
    void ShowSheet(int sheet) {
        sheet_ = std::clamp(sheet, 0, 3);
        for (size_t i = 0; i < tabs.size(); ++i)
            if (auto* t = tabs[i].Get()) t->SetColor(static_cast<int>(i) == sheet_ ? kAccent : kTabColor);
        ClosePreview();
        GalleryScroll* sc = scroll.Get();
        GameObject* content = sc ? sc->content.Get() : nullptr;
        if (!content) return;
        // The cell objects are children of the content, so they are destroyed explicitly; emptying
        // cells_ alone would drop only the references to them.
        for (auto& c : cells_)
            if (c.obj) c.obj->Destroy();
        cells_.clear();
        if (sheet_ < 3) {
            const auto& names = art::SpriteLibrary::Names(static_cast<art::Sheet>(sheet_));
            // Drawn in the background in the order they appear, so most are ready when scrolled to;
            // once per library, as every prefetch starts threads of its own.
            art::SpriteLibrary& library = Sprites(engine());
            if (prefetchedScale_[sheet_] != library.PixelScale()) {
                prefetchedScale_[sheet_] = library.PixelScale();
                library.Prefetch(names, 2);
            }
            for (const auto& n : names) AddSpriteCell(*content, n);
            SetTitle(std::string(kSheetNames[sheet_]) + ": " + std::to_string(names.size()) +
                     " sprites. Drag to scroll, tap one to see it large.");
        } else {
            for (const auto& n : art::SoundLibrary::Names()) AddSoundCell(*content, n);
            SetTitle("Sounds: " + std::to_string(art::SoundLibrary::Names().size()) +
                     ". Tap one to play it, again to stop.");
        }
        // Relayout has to come first, as it sets the new content height and clamps the old offset
        // against it. The following SetOffset(0) then starts the new sheet at the top and clears
        // any leftover glide.
        Relayout();
        sc->SetOffset(0);
    }

    void Update() override {
        LoadVisibleSprites();
        // Sound cells light up while their sound plays.
        engine::AudioSource* src = player.Get();
        const bool playing = src && src->isPlaying();
        for (auto& c : cells_) {
            // Sprite cells are skipped, so their background keeps the colour it was created with.
            if (!c.sound || !c.background) continue;
            c.background->SetColor(playing && c.name == playingName_ ? kAccent : kCellColor);
        }
    }

private:
    // One tile of the current sheet. For sound cells image stays empty and loaded is true from the
    // start, which keeps them out of LoadVisibleSprites.
    struct Cell {
        Ref<GameObject> obj;
        Ref<engine::Image> background;
        Ref<engine::Image> image;
        std::string name;
        bool sound = false;
        bool loaded = false;
        float height = 0;
    };

    void SetTitle(const std::string& s) {
        if (auto* t = title.Get()) t->SetText(s);
    }

    void AddSpriteCell(GameObject& content, const std::string& name) {
        GameObject& cell = content.CreateChild("Cell " + name);
        // Anchor and pivot are both the top left corner, so Relayout can place a cell by its
        // corner, with y negative going down. LoadVisibleSprites reads the row position back from
        // the same value.
        cell.transform().SetAnchors({0, 1}, {0, 1});
        cell.transform().SetPivot({0, 1});
        cell.transform().SetSizeDelta({kCellWidth, kCellImage + kLabelHeight});
        auto& bg = cell.AddComponent<engine::Image>();
        bg.SetColor(kCellColor);
        auto& button = cell.AddComponent<engine::Button>();
        button.pressedScale = 1.f;
        // The callback holds a Ref and tests it, so a click after the gallery is gone does
        // nothing. The name is captured by value and doesn't depend on the caller's string.
        button.onClick.Add([self = Ref<Gallery>(this), name] {
            if (self) self->OpenPreview(name);
        });

        GameObject& pic = cell.CreateChild("Sprite");
        // Centres the picture in the part above the label: in a cell 280 high, the middle of the
        // upper 220 lies 30 above the cell's centre.
        pic.transform().SetAnchoredPosition({0, kLabelHeight / 2});
        const Vec2 natural = art::SpriteLibrary::NaturalSize(name).value_or(Vec2{kCellImage, kCellImage});
        const float box = kCellImage - 20;
        // Shrinks to fit a 200 unit box but never enlarges. A 400 x 200 sprite gets k = 0.5 and
        // shows at 200 x 100, while a 50 x 50 one keeps its size. The inner max calls guard
        // against division by zero.
        const float k = std::min({1.f, box / std::max(1.f, natural.x), box / std::max(1.f, natural.y)});
        pic.transform().SetSizeDelta(natural * k);
        auto& img = pic.AddComponent<engine::Image>();
        img.preserveAspect = true;
        img.raycastTarget = false;
        img.SetColor(Color(1, 1, 1, 0));  // shown once its art is drawn

        GameObject& label = MakeText(cell, "Name", name, 24, {kCellWidth - 12, kLabelHeight - 8});
        label.transform().SetAnchoredPosition({0, -(kCellImage + kLabelHeight) / 2 + kLabelHeight / 2});
        cells_.push_back({Ref<GameObject>(cell), Ref<engine::Image>(bg), Ref<engine::Image>(img), name, false,
                          false, kCellImage + kLabelHeight});
    }

    void AddSoundCell(GameObject& content, const std::string& name) {
        GameObject& cell = content.CreateChild("Sound " + name);
        cell.transform().SetAnchors({0, 1}, {0, 1});
        cell.transform().SetPivot({0, 1});
        // As wide as two sprite cells and the gap between them, so both kinds of sheet share the
        // same column edges.
        cell.transform().SetSizeDelta({kCellWidth * 2 + kGap, 110});
        auto& bg = cell.AddComponent<engine::Image>();
        bg.SetColor(kCellColor);
        auto& button = cell.AddComponent<engine::Button>();
        button.onClick.Add([self = Ref<Gallery>(this), name] {
            if (self) self->Play(name);
        });
        const std::string text = name + (art::SoundLibrary::IsLoop(name) ? "  (loop)" : "");
        MakeText(cell, "Name", text, 34, {kCellWidth * 2 - 20, 90});
        cells_.push_back({Ref<GameObject>(cell), Ref<engine::Image>(bg), {}, name, true, true, 110});
    }

    // Lays the cells out in as many columns as the canvas is wide.
    void Relayout() {
        GalleryScroll* sc = scroll.Get();
        if (!sc) return;
        const float width = sc->transform().RectSize().x;
        float cellW = kCellWidth;
        // Cells within a sheet share one width, so whichever is read last stands for them all.
        for (auto& c : cells_)
            if (c.obj) cellW = c.obj->transform().sizeDelta().x;
        // n columns need n cells and n + 1 gaps, hence one gap is taken off before dividing. A
        // width of 1080 gives 1066 / 264, so 4 columns; they use 1042 units, leaving a margin of
        // 19 on each side. A very narrow view still gets one column.
        const int columns = std::max(1, static_cast<int>((width - kGap) / (cellW + kGap)));
        const float used = columns * cellW + (columns - 1) * kGap;
        const float left = std::max(kGap, (width - used) / 2);
        float y = kGap, rowH = 0;
        int col = 0;
        for (auto& c : cells_) {
            if (!c.obj) continue;
            if (col == columns) {
                col = 0;
                y += rowH + kGap;
                rowH = 0;
            }
            c.obj->transform().SetAnchoredPosition({left + col * (cellW + kGap), -y});
            rowH = std::max(rowH, c.height);
            ++col;
        }
        sc->contentHeight = y + rowH + kGap;
        if (GameObject* content = sc->content.Get())
            content->transform().SetSizeDelta({width, sc->contentHeight});
        // Fewer rows after a resize may leave the old offset past the new end, so it is clamped
        // again now that contentHeight is current.
        sc->SetOffset(sc->Offset());
    }

    void OnScreenChanged() {
        // A sharper screen gets a new sprite library: draw the cells again from it.
        const float scale = Sprites(engine()).PixelScale();
        if (scale != artScale_) {
            artScale_ = scale;
            // Only the flags are reset: each cell keeps showing its old sprite until
            // LoadVisibleSprites replaces it. Sound cells have no art to redraw.
            for (auto& c : cells_)
                if (!c.sound) c.loaded = false;
        }
        Relayout();
    }

    void LoadVisibleSprites() {
        GalleryScroll* sc = scroll.Get();
        if (!sc) return;
        // 0 means not yet known. Recording the scale here lets OnScreenChanged tell a real change
        // of scale from a mere resize.
        if (artScale_ == 0) artScale_ = Sprites(engine()).PixelScale();
        const float view = sc->ViewHeight();
        // Load what is on screen and one screen below and above.
        const float top = sc->Offset() - view, bottom = sc->Offset() + 2 * view;
        const auto start = std::chrono::steady_clock::now();
        bool more = false;
        for (auto& c : cells_) {
            if (c.loaded || !c.obj) continue;
            const float y = -c.obj->transform().anchoredPosition().y;
            // Skips cells wholly outside the range. With a view of 1600 and an offset of 2000 the
            // range is 400 to 5200, so a cell at 308 with height 280 ends at 588 and is still
            // loaded.
            if (y + c.height < top || y > bottom) continue;
            // The time is checked before each sprite, not during one, so a slow sprite can run
            // past the budget.
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
                kLoadBudgetSeconds) {
                more = true;
                break;
            }
            if (auto* img = c.image.Get()) {
                img->SetSprite(Sprite(engine(), c.name));
                img->SetColor(Color::White());
            }
            c.loaded = true;
        }
        // Asks for another frame so the remaining cells are continued even if nothing else on
        // screen changes.
        if (more) engine().RequestFrame();
    }

    void OpenPreview(const std::string& name) {
        GameObject* p = preview.Get();
        engine::Image* img = previewImage.Get();
        if (!p || !img) return;
        // Fetched directly, outside the per-frame budget, so the preview has its art before it is
        // shown.
        engine::SpritePtr s = Sprite(engine(), name);
        img->SetSprite(s);
        const Vec2 natural = art::SpriteLibrary::NaturalSize(name).value_or(Vec2{100, 100});
        // Leaves a tenth of each side free and 160 units of height for the caption. A 1080 x 1920
        // preview has room for 972 x 1568, so a 1944 x 1000 sprite is halved to 972 x 500. Smaller
        // sprites are not enlarged.
        const Vec2 room = p->transform().RectSize() * 0.9f - Vec2{0, 160};
        const float k = std::min({1.f, room.x / std::max(1.f, natural.x), room.y / std::max(1.f, natural.y)});
        img->transform().SetSizeDelta(natural * k);
        if (auto* l = previewLabel.Get()) {
            // The first size is the natural one, cut to whole numbers; the size in brackets is
            // that of the drawn sprite, given only when there is one.
            std::string info = name + "   " + std::to_string(static_cast<int>(natural.x)) + " x " +
                               std::to_string(static_cast<int>(natural.y));
            if (s)
                info += "   (" + std::to_string(s->PixelWidth()) + " x " + std::to_string(s->PixelHeight()) +
                        " px)";
            l->SetText(info);
        }
        p->SetActive(true);
    }

public:
    void ClosePreview() {
        if (GameObject* p = preview.Get()) p->SetActive(false);
    }

private:
    void Play(const std::string& name) {
        engine::AudioSource* src = player.Get();
        if (!src) return;
        // playingName_ keeps its value after a sound ends, so it counts only together with
        // isPlaying(). A second tap on the sounding cell stops it; a tap after it has finished
        // plays it again.
        if (src->isPlaying() && playingName_ == name) {
            src->Stop();
            return;
        }
        engine::AudioClipPtr clip = Sound(engine(), name);
        // Returning before Stop() means a sound that can't be obtained leaves the current one
        // playing.
        if (!clip) return;
        src->Stop();
        src->clip = clip;
        src->SetLoop(art::SoundLibrary::IsLoop(name));
        src->Play();
        playingName_ = name;
    }

    std::vector<Cell> cells_;
    float prefetchedScale_[3] = {0, 0, 0};  // the library each sheet was last prefetched into
    int sheet_ = 0;
    float artScale_ = 0;
    std::string playingName_;
};

// Children are created in drawing order: sheet, header, preview. Moving a block changes what
// covers what.
void BuildGallery(engine::Engine& e) {
    GameObject& root = e.CreateObject("Gallery");
    root.AddComponent<engine::Canvas>();
    auto& bg = root.AddComponent<engine::Image>();
    bg.SetColor(kBackground);
    bg.raycastTarget = false;
    auto& gallery = root.AddComponent<Gallery>();
    gallery.player = Ref<engine::AudioSource>(root.AddComponent<engine::AudioSource>());

    GameObject& viewport = root.CreateChild("Viewport");
    viewport.transform().SetAnchors({0, 0}, {1, 1});
    viewport.transform().SetPivot({0.5f, 0});
    // With the anchors stretched over the canvas, the negative height is taken off the full one: a
    // canvas 1920 high leaves 1690. The bottom pivot keeps the lower edge in place, so the free
    // strip is at the top.
    viewport.transform().SetSizeDelta({0, -kHeaderHeight});
    auto& catcher = viewport.AddComponent<engine::Image>();
    catcher.SetColor(Color::Clear());  // invisible, but it takes the drags between the cells
    auto& scroll = viewport.AddComponent<GalleryScroll>();
    GameObject& content = viewport.CreateChild("Content");
    // Hung from the viewport's top centre, so a position of 0 lines up the top edges and a growing
    // height extends downwards.
    content.transform().SetAnchors({0.5f, 1}, {0.5f, 1});
    content.transform().SetPivot({0.5f, 1});
    scroll.content = Ref<GameObject>(content);
    gallery.scroll = Ref<GalleryScroll>(scroll);

    // The header is drawn after the sheet, over whatever scrolls under it.
    GameObject& header = root.CreateChild("Header");
    header.transform().SetAnchors({0, 1}, {1, 1});
    header.transform().SetPivot({0.5f, 1});
    header.transform().SetSizeDelta({0, kHeaderHeight});
    header.AddComponent<engine::Image>().SetColor(Color::Rgb8(0x12, 0x15, 0x1A));
    for (int i = 0; i < 4; ++i) {
        GameObject& tab = header.CreateChild(std::string("Tab ") + kSheetNames[i]);
        tab.transform().SetAnchors({0.5f, 1}, {0.5f, 1});
        tab.transform().SetSizeDelta({240, 100});
        // Spreads the four tabs evenly about the centre, at x = -384, -128, 128 and 384. At 240
        // wide, that leaves 16 between neighbours.
        tab.transform().SetAnchoredPosition({(i - 1.5f) * 256.f, -70});
        auto& img = tab.AddComponent<engine::Image>();
        img.SetColor(kTabColor);
        tab.AddComponent<engine::Button>().onClick.Add([g = Ref<Gallery>(gallery), i] {
            if (g) g->ShowSheet(i);
        });
        MakeText(tab, "Label", kSheetNames[i], 40, {220, 80}).GetComponent<engine::Text>()->bold = true;
        // The position in this list must equal the sheet index, because ShowSheet highlights the
        // tab by comparing the two.
        gallery.tabs.emplace_back(img);
    }
    GameObject& title = MakeText(header, "Title", "", 30, {1040, 60});
    title.transform().SetAnchors({0.5f, 1}, {0.5f, 1});
    title.transform().SetAnchoredPosition({0, -175});
    gallery.title = Ref<engine::Text>(title.GetComponent<engine::Text>());

    // A tap on a sprite shows it as large as the screen allows; a tap anywhere closes it.
    GameObject& preview = root.CreateChild("Preview");
    preview.transform().Stretch();
    preview.AddComponent<engine::Image>().SetColor(Color(0, 0, 0, 0.85f));
    auto& close = preview.AddComponent<engine::Button>();
    close.pressedScale = 1.f;
    close.onClick.Add([g = Ref<Gallery>(gallery)] {
        if (g) g->ClosePreview();
    });
    GameObject& big = preview.CreateChild("Sprite");
    // Raised above the centre to make room for the caption along the bottom edge.
    big.transform().SetAnchoredPosition({0, 40});
    auto& bigImg = big.AddComponent<engine::Image>();
    bigImg.preserveAspect = true;
    bigImg.raycastTarget = false;
    GameObject& info = MakeText(preview, "Info", "", 34, {1000, 70});
    info.transform().SetAnchors({0.5f, 0}, {0.5f, 0});
    info.transform().SetAnchoredPosition({0, 80});
    gallery.preview = Ref<GameObject>(preview);
    gallery.previewImage = Ref<engine::Image>(bigImg);
    gallery.previewLabel = Ref<engine::Text>(info.GetComponent<engine::Text>());
    // Hidden until OpenPreview activates it; left active, it would cover the whole gallery at the
    // start.
    preview.SetActive(false);
}

}  // namespace

void RegisterGalleryScene(engine::Engine& e) { e.scenes().Register({"Gallery", 20, BuildGallery}); }

}  // namespace app
