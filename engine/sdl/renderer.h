#pragma once
// Draws what the engine shows onto an SDL renderer (a window's or an offscreen surface's): camera
// backgrounds, then every visible canvas in drawing order, each in hierarchy order.
//
// Elements are placed with the same maps the engine uses for hit testing (the canvas's world <-> screen
// map and the object's world matrix), so a tap lands where the element is seen.

#include <SDL_blendmode.h>
#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/text_layout.h"
#include "engine/sprite.h"

namespace engine {
class Engine;
class Canvas;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace engine::sdl {

class Renderer {
public:
    // `targetFormat`: the pixel format of the surface a software renderer draws into, when it is not a
    // window's (0: the window's, or unknown).
    explicit Renderer(SDL_Renderer* renderer, uint32_t targetFormat = 0);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame into the renderer's target (not presented). Under a canvas that blurs what is
    // behind it, the blurred picture made for it is copied instead of drawing the layers below again.
    void Draw(Engine& engine);
    // Does what the last Draw put off until its frame was shown: the picture of what lies under a shade
    // that came up in it (see HoldsUnderPicture), or else that of a picture group at rest after a frame
    // that drew nothing (made within that frame while this has never been called). Call after
    // presenting, when the next frame is not yet due; the next Draw makes a picture under a shade first
    // otherwise. After a frame that put nothing off, it makes what the enabled DrawAhead elements of the
    // last Draw's engine (which must still live) will draw, once per Draw.
    void UseIdleTime();
    // The screen rectangles whose pixels may differ from what the previous Draw left (none when nothing
    // changed): the whole target after the first Draw, a change of size, or Invalidate. Presenting only
    // these is enough when the target kept the previous frame.
    const std::vector<SDL_Rect>& Damage() const { return damage_; }
    // The next Draw reports the whole target as damaged (the window lost its picture).
    void Invalidate() { invalidated_ = true; }

    // A sprite texture of at least kMinIdleBytes that no Draw has used in the last kIdleDraws Draws is
    // let go of when its sprite can draw itself again, and made again when drawn again: pictures of
    // hidden views, and the plain copy of one drawn only with a colour baked in (a 1080x1920 background
    // holds 8 MB).
    static constexpr size_t kMinIdleBytes = size_t{256} << 10;
    static constexpr uint64_t kIdleDraws = 120;
    // A smaller one (of at least kMinLongIdleBytes) goes after kLongIdleDraws: the buttons and signs of
    // screens left behind, while a picture hidden for a moment stays.
    static constexpr size_t kMinLongIdleBytes = size_t{16} << 10;
    static constexpr uint64_t kLongIdleDraws = 600;
    // The plain picture (or tile) of one drawn with a colour baked in goes once only the baked copy has
    // been drawn for this many draws: the match's tinted background at 1080x1920 held both, 4.8 MB more,
    // for kIdleDraws as the match began.
    static constexpr uint64_t kBakedPlainDraws = 8;

    TextCache& texts() { return texts_; }
    // Sprites the renderer keeps a texture for (perhaps let go of until drawn again, see kIdleDraws);
    // those of sprites nobody holds any more are dropped at the next Draw.
    size_t SpriteTextureCount() const { return sprites_.size(); }
    // True when textures blend as premultiplied colour; false on renderers without custom blend modes,
    // where bitmaps are converted to straight alpha on upload.
    bool Premultiplied() const { return premultiplied_; }
    // How many blurred pictures have been made since this renderer was created.
    uint64_t BlurPicturesMade() const { return blursMade_; }
    // True while a blurred picture is held (a blurring canvas was drawn in the last frame).
    bool HoldsBlurPicture() const { return blur_.texture != nullptr; }
    // True while a picture of what lies under a full-screen see-through layer (a popup's tint) is held:
    // on a target that keeps its pixels, the unchanged drawing under such a layer is copied from it
    // instead of drawn again. It is made once the frame the layer came up in is drawn (UseIdleTime). How
    // many such pictures have been made since this renderer was created.
    bool HoldsUnderPicture() const { return under_.texture != nullptr; }
    uint64_t UnderPicturesMade() const { return undersMade_; }
    // For comparisons: every call is drawn, hidden or not, and large pictures are kept whole.
    void KeepWhole(bool whole) { keepWhole_ = whole; }
    // Bytes of the kept turned and stretched copies of pictures.
    size_t KeptCopyBytes() const { return turnedBytes_; }

    // How many pictures of picture groups (popping dialogs) have been made since this renderer was
    // created, and how many are held now.
    uint64_t GroupPicturesMade() const { return groupPicturesMade_; }
    size_t GroupPictureCount() const { return groupPictures_.size(); }

    // What the last Draw did, for finding slow frames.
    struct DrawCounts {
        size_t noted = 0;      // drawing calls the frame is made of
        size_t run = 0;        // calls run on the target (a call run in two damaged rectangles counts twice)
        long damaged = 0;      // damaged pixels
        bool blurred = false;  // a blurred picture was made
    };
    const DrawCounts& LastDrawCounts() const { return counts_; }

    // Bytes of the textures held, by what they hold (4 bytes a pixel).
    struct TextureBytes {
        size_t sprites = 0;  // sprite pictures
        size_t tinted = 0;   // sprites kept with a steady colour baked in
        size_t turned = 0;   // pictures kept turned or stretched
        size_t under = 0;    // the picture under a see-through layer
        size_t blur = 0;     // the blurred picture behind a canvas
        size_t shades = 0;   // strips of see-through fills
        size_t texts = 0;    // lines of text
        size_t groups = 0;   // pictures of picture groups (popping dialogs)
        size_t Total() const { return sprites + tinted + turned + under + blur + shades + texts + groups; }
    };
    TextureBytes HeldTextureBytes() const;
    // The held bytes after the Draw that held the most so far, and the largest sprite pictures then
    // ("name WxH", largest first).
    const TextureBytes& PeakTextureBytes() const { return peakBytes_; }
    const std::vector<std::string>& PeakLargestSprites() const { return peakLargest_; }

private:
    struct SpriteTexture {
        std::weak_ptr<const Sprite> sprite;
        // Null while let go of: a large picture not drawn for a while (a hidden view's, or one only
        // drawn with a colour baked in) is made again from its sprite when drawn again.
        SDL_Texture* texture = nullptr;
        uint64_t usedDraw = 0;  // the Draw that last drew `texture`
        bool opaque = false;    // every pixel fully covered: may be copied without blending
        // Every pixel the same opaque colour (0xRRGGBB): drawn as a plain fill, whatever its size.
        bool uniform = false;
        uint32_t uniformRgb = 0;
        // An opaque picture drawn with the same colour frame after frame is kept with the colour
        // baked in: a plain copy instead of modulating every pixel (2.6 ms for a tinted background).
        SDL_Texture* tinted = nullptr;
        uint32_t tintedRgb = 0;
        uint32_t askedRgb = 0;
        uint64_t askedFrame = 0;
        uint64_t tintedUsedDraw = 0;
        // The largest rectangle of fully opaque pixels (none when empty): what an upright copy at its own
        // size hides of the calls before it.
        SDL_Rect inner{};
        // The largest rectangle of wholly clear pixels (none when empty): what a copy leaves as it was (the
        // middle of a glowing ring).
        SDL_Rect hole{};
        // A large picture that can draw itself again and is drawn upright at its own size is kept as
        // tiles, made when first drawn and let go of when not drawn for a while: the parts hidden under
        // other opaque pictures (a background under the board) are never held.
        bool tileable = false;
        int tileSide = 0, tileCols = 0, tileRows = 0;
        struct Tile {
            SDL_Texture* plain = nullptr;
            SDL_Texture* tinted = nullptr;  // with `tintedRgb` baked in, as `SpriteTexture::tinted`
            uint32_t tintedRgb = 0;
            uint64_t plainUsed = 0, tintedUsed = 0;  // the draws that last showed them
            uint64_t visible = 0;  // the last draw it was not hidden in (if perhaps under a shade's picture)
        };
        std::vector<Tile> tiles;    // row by row; empty until first drawn as tiles
        uint64_t canvas = 0;        // the serial of the canvas that last drew it (0: none yet)
        uint64_t canvasBefore = 0;  // the one that drew it before that
    };
    enum class Snap { Edges, Size };
    struct Command;
    // Destroys every texture of the entry.
    static void DropTextures(SpriteTexture& st);
    // Notes the upright copy of `st` at its own size with its corner at (x0, y0) as one call per tile.
    void NoteTiles(SpriteTexture& st, uint64_t content, int x0, int y0, Color tint);
    // The texture of a tile call, made if need be (from the plain tile, or from the sprite's pixels).
    SDL_Texture* TileTexture(const Command& c);
    SDL_Texture* PlainTile(SpriteTexture& st, const Sprite& sprite, size_t index);
    // Leaves out the calls whose pixels a later opaque call covers entirely.
    void DropHidden();
    // Sprites whose pixels were drawn again for this frame: let go of once it is drawn.
    std::vector<SpritePtr> heldPixels_;
    void ReleaseHeldPixels();
    // Tiles and small pictures live among the heap's other blocks, where the allocator keeps what they
    // leave for reuse: once this many bytes of them have gone, it is handed back to the system (a
    // screen's worth of background tiles at 1080x1920 is 8 MB). Not for lines of text, which come and go
    // every second on a clock: handing memory back costs milliseconds.
    static constexpr size_t kTrimBytes = size_t{512} << 10;
    size_t heapFreed_ = 0;
    void ReturnFreedMemory();
    // Destroys `tex`, counting its bytes toward the next hand-back, and clears the pointer.
    void FreeCountedTexture(SDL_Texture*& tex);
    bool keepWhole_ = false;

    void DrawTree(GameObject& obj, const Canvas& canvas, const Affine2& screenFromLocal, float alpha,
                  bool isRoot);
    // An element with a PictureGroup, under `parent` (its parent's map): the held picture of its subtree
    // at rest, scaled and faded; at rest the elements themselves while the picture is not up to date.
    void DrawPictureGroup(GameObject& obj, const Canvas& canvas, const Affine2& parent, float alpha);
    struct GroupPicture;
    struct Command;
    // Runs the calls, moved by the box's corner, into the picture (made or resized to the box); false
    // when it cannot be had.
    bool MakeGroupPicture(GroupPicture& p, const Command* calls, size_t count, const SDL_Rect& box);
    // Makes the picture of the group drawn at rest without one, when the last frame drew nothing; false
    // when there was none to make.
    bool MakePendingGroupPicture();
    void DrawImage(const Image& image, const Affine2& m, float alpha);
    // The textures and text lines the enabled DrawAhead elements will draw (see UseIdleTime).
    void DrawAheadOfShowing();
    void PrepareTree(GameObject& obj, float pixelsPerUnit);
    // Notes the element's subtree as drawn at its full size (its own scale taken as 1: a popup hidden
    // at scale 0 pops in to it) and every part shown, keeping what drawing it so would keep.
    void NoteAtRest(GameObject& obj);
    bool notingAhead_ = false;  // calls are being noted by NoteAtRest
    // `sliced`: drawn as a sliced panel (perhaps from its kept border and centre, without its picture).
    void PrepareSprite(const SpritePtr& sprite, bool sliced);
    // `line`: what the text will show (its own text when null).
    void PrepareText(const Text& text, float pixelsPerUnit, const std::string* line = nullptr);
    // Makes the picture under a shade that the last Draw put off, if any.
    void MakePendingUnderPicture();
    void DrawText(const Text& text, const Affine2& m, float alpha, float pixelsPerUnit);
    // The sprite's entry, its texture made if the sprite is new; nullptr for a sprite without pixels.
    SpriteTexture* TextureFor(const SpritePtr& sprite);
    // The entry's texture, made again from the sprite if it was let go of; nullptr if that fails.
    SDL_Texture* PlainTexture(SpriteTexture& st, const Sprite& sprite);
    // A texture of the bitmap as this renderer draws sprites (premultiplied or straight alpha).
    SDL_Texture* Upload(const Bitmap& bm, bool opaque);
    // Lets go of the large textures no Draw has used for a while, when their sprites can make them again.
    void ReleaseIdleTextures();
    // A canvas that stops being drawn because it was switched off (a view left, a scene gone; not one
    // faded out for a moment) takes its pictures with it: the textures of at least kMinLongIdleBytes
    // it drew last and this Draw did not use go now, as do its kept turned and stretched copies and the
    // lines of text this Draw did not fetch, rather than after kIdleDraws / kLongIdleDraws (the welcome
    // screen's 8 MB background at 1080x1920 while a match begins). `visible` and `faded`: the serials of the
    // canvases drawn now, and of those skipped only for a fade.
    void ReleaseHiddenCanvases(std::vector<uint64_t> visible, const std::vector<uint64_t>& faded);
    // See kBakedPlainDraws.
    void ReleaseBakedPlainPictures();
    std::vector<uint64_t> drawnCanvases_;  // the serials of the canvases the last Draw drew, sorted
    uint64_t currentCanvas_ = 0;           // the serial of the canvas being drawn
    // The opaque sprite's texture with colour `rgb` baked in, once it has been asked for on two frames
    // running; nullptr until then.
    SDL_Texture* TintedTexture(SpriteTexture& st, const Sprite& sprite, uint32_t rgb);
    // For a picture with borders whose centre rows are each one opaque colour, keeps a narrow column
    // of those rows: stretched, it draws the centre as a plain copy instead of a blended stretch, which
    // the software renderer makes through a scratch picture of the whole size (1.6 of 2.2 ms for a
    // popup's panel at 1080x1920).
    void NoteCentreColumn(const SpritePtr& sprite, const Bitmap& bm);
    struct Column;
    // Destroys the column's textures.
    void DropColumn(const Column& c);
    // The column stretched to `rows` rows; nullptr when it cannot be made.
    SDL_Texture* StretchedColumn(Column& c, int rows);
    void SetTint(SDL_Texture* tex, Color c, bool premultiplied);
    // Draws `src` (null: the whole texture) of a texture over the local rectangle `r` mapped by `m`.
    // `opaque`: the texture and its tint cover every pixel, so an upright copy needs no blending.
    // `content` names what the texture holds (a sprite's id, a text line's hash), for the damage.
    void Quad(uint64_t content, SDL_Texture* tex, const SDL_Rect* src, const Affine2& m, Rect r, Snap snap,
              bool opaque = false);
    // Fills an upright rectangle with a colour; false when the map turns or shears it.
    bool FlatRect(const Affine2& m, Rect r, Color tint);
    void RadialFill(uint64_t content, SDL_Texture* tex, int texW, int texH, const Affine2& m, Rect r,
                    float amount, int origin, Color tint, bool premultiplied);
    // Of `line` as `text` lays it out (its own text when null).
    const TextLayout& Layout(const Text& text, int pixelSize, int minPixelSize, float width, float height,
                             const std::string* line = nullptr);
    void CollectTextures();
    void DrawBackgrounds(Engine& engine);
    void DrawCanvas(Canvas& canvas);
    // Blurs what the target shows now (the calls `below`) into the held picture.
    void MakeBlurPicture(int width, int height, std::vector<Command> below);
    // Drops the blurred picture and the sharp one kept with it.
    void DropBlurPicture();
    // The blur is gone: the sharp picture kept with it becomes the picture under a shade, if none is held.
    void KeepSharpPictureAsUnder();
    // One drawing call of a frame, kept until the damage is known so that only the damaged parts are
    // drawn.
    struct Command {
        enum class Kind : uint8_t { Fill, Copy, Geometry };
        uint64_t what = 0;  // hashes everything that decides the call's pixels
        SDL_Rect box{};     // the screen pixels it may touch
        Kind kind = Kind::Fill;
        bool whole = false;  // a fill of the whole target
        bool hasSrc = false;
        bool plainRows = false;  // every row of the texture is one colour (a stretched column)
        int flip = 0;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Color color{255, 255, 255, 255};  // the fill colour, or the texture's colour and alpha mod
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
        float angle = 0;                                                // degrees, clockwise
        uint32_t first = 0, count = 0, firstIndex = 0, indexCount = 0;  // of the frame's vertices
        // What the call paints with opaque pixels whatever lies below (empty: nothing certain); for the
        // first tile of a picture, what its tiles paint so together.
        SDL_Rect cover{};
        // Screen pixels within the box that the call leaves as they are, whatever lies below (empty:
        // none): a change of the call does not change them.
        SDL_Rect clear{};
        // A tile of a sprite kept as tiles (`texture` is then found when the call runs), with the colour
        // baked into it or none.
        uint64_t tileOf = 0;
        uint32_t tileIndex = 0;
        uint32_t tileRgb = 0;
        bool tileTinted = false;
    };
    // True when two calls draw the same pixels in the same place.
    static bool Same(const Command& a, const Command& b);
    // Equal for calls that are the Same (and seldom otherwise).
    static uint64_t PairKey(const Command& c);
    // Adds a call; `what` and the box as above (the box gets a pixel of margin).
    Command& Note(uint64_t what, float x0, float y0, float x1, float y1);
    // A copy of a texture as its colour, alpha and blend mode stand now; `blend` < 0 keeps its own.
    Command& NoteTextured(uint64_t content, SDL_Texture* tex, const SDL_Rect* src, float x0, float y0,
                          float x1, float y1, uint64_t extra, int blend = -1);
    void Run(const Command& c);
    // For a stretched upright copy run under a clip that cuts it: the copy stretched whole, as a plain
    // copy, into a scratch picture's corner (made once per Draw). Copied 1:1 from there under the clip,
    // the pixels are those of the copy run unclipped, where a clipped stretch starts its sampling afresh
    // at the clip's edge, and the software renderer stretches a copy reaching past the target's edge
    // whole for every clip. Null for any other call.
    SDL_Texture* StretchedWhole(const Command& c, SDL_Texture* tex);
    struct Scratch {
        SDL_Texture* texture = nullptr;
        uint32_t format = 0;
        int w = 0, h = 0;
        uint64_t key = 0;   // the call it holds
        uint64_t draw = 0;  // the Draw it was made for
    };
    std::vector<Scratch> scratches_;
    // Scratch pictures not used for this many draws go (their memory counted as handed back, as tiles'
    // is); they hold this many bytes at most (a yard's glow takes 0.9 MB at 1080x1920).
    static constexpr uint64_t kScratchDraws = 8;
    static constexpr size_t kMaxScratchBytes = size_t{2} << 20;
    // Runs, clipped to each rectangle in turn, the calls from `first` on whose box meets it.
    void RunCommandsWithin(const std::vector<Command>& calls, const std::vector<SDL_Rect>& rects,
                           size_t first = 0);
    // A see-through fill drawn as copies of a strip of its colour: on the software renderer a copy of an
    // opaque picture with an alpha blends in well under half the time of a blended fill (1.1 against
    // 2.8 ms for a 1080x1920 popup shade). False when no strip can be made.
    bool ShadeFill(const Command& c);
    // Turns a turned copy into a plain copy of the turned picture, kept once the same turn is drawn on
    // two frames running: on the software renderer turning a picture costs about a millisecond each time
    // (five fanned cards on a loading screen take 5 ms).
    void UseTurnedPicture(Command& c, uint64_t content, const SDL_Rect* src);
    // Before a new kept copy of a picture is made: its other copies not asked for in this draw or the
    // last go (a pulsing glow would otherwise keep one of every size it passed through).
    void DropStaleCopies(uint64_t group);
    // Turns an upright stretched copy that blends or has a colour into a plain copy of the stretched
    // picture, kept once the same stretch is drawn on two frames running: the software renderer stretches
    // such a copy into a fresh picture every time (2 ms for the middle of a 740x660 panel).
    void UseStretchedPicture(Command& c, uint64_t content);
    // Leaves out the calls under an opaque call that covers the whole target.
    void DropCovered(int width, int height);
    // Puts the held picture of the calls under the top-most full-screen see-through call in their
    // place, after bringing it up to date.
    void UseUnderPicture(int width, int height);
    void DropUnderPicture();
    // Runs the calls, clipped to the rectangles, into the held picture under a shade; false when it
    // cannot be drawn into.
    bool DrawIntoUnder(const std::vector<Command>& calls, const std::vector<SDL_Rect>& rects);
    // Runs the frame's calls: all of them, or on a kept target only those touching the damage, clipped.
    void RunCommands();
    // Compares this frame's calls with the previous frame's and fills damage_.
    void FindDamage(int width, int height);
    // The rectangles (on cells, merged) where running `now` may give other pixels than running `before`
    // gave, together with the `extra` rectangles.
    void Diff(const std::vector<Command>& now, const std::vector<Command>& before,
              const std::vector<SDL_Rect>& extra, int width, int height, std::vector<SDL_Rect>& out);

    // The blurred picture behind a canvas, with what it was made for.
    struct HeldBlur {
        SDL_Texture* texture = nullptr;
        uint64_t canvas = 0;  // the canvas's serial
        uint64_t epoch = 0;
        int width = 0, height = 0;
    };

    SDL_Renderer* renderer_;
    TextCache texts_;
    SDL_Texture* white_ = nullptr;  // one premultiplied white pixel: the flat rectangles
    bool premultiplied_ = true;
    int premultipliedMode_ = 0;
    std::unordered_map<uint64_t, SpriteTexture> sprites_;
    std::unordered_map<std::string, TextLayout> layouts_;
    struct Column {
        std::weak_ptr<const Sprite> sprite;
        SDL_Texture* texture = nullptr;
        int left = 0, right = 0, top = 0, rows = 0;  // the centre it stands for, in the sprite's pixels
        // The column stretched to the heights drawn lately: drawn from one, a part redrawn alone has the
        // rows a whole draw has (a clipped stretch would start its rows afresh at the clip).
        struct Stretched {
            SDL_Texture* texture = nullptr;
            int rows = 0;
            uint64_t used = 0;  // the draw that last asked for it
        };
        std::vector<Stretched> stretched;
        // The border around the centre: its top and bottom rows, and its two sides beside the centre.
        SDL_Texture* strips = nullptr;
        SDL_Texture* sides = nullptr;
        bool ring = false;  // the border is kept (strips and sides, where it has them)
    };
    std::unordered_map<uint64_t, Column> columns_;  // by sprite id
    HeldBlur blur_;
    uint64_t blursMade_ = 0;
    // The picture of the calls under a full-screen see-through call, kept up to date like the target:
    // only where those calls changed is it drawn again.
    struct HeldUnder {
        SDL_Texture* texture = nullptr;
        std::vector<Command> calls;  // what it shows
        uint64_t hash = 0;           // of those calls
        uint64_t serial = 0;
        int width = 0, height = 0;
        // Where it does not show its calls yet: what an opaque call over the shade hid when they changed.
        std::vector<SDL_Rect> stale;
    };
    HeldUnder under_;
    HeldUnder sharp_;  // what was under the blur, unblurred, while the blur is held
    // The pictures of picture groups, by element, with a hash of the calls (relative to the picture's
    // corner) they were made of.
    struct GroupPicture {
        SDL_Texture* texture = nullptr;
        uint64_t hash = 0;
        uint64_t serial = 0;  // which picture this is, for the damage
        int width = 0, height = 0;
        uint64_t used = 0;  // the draw that last drew the element, at rest or not
        // Where the software renderer fades it: its largest opaque rectangle, kept as a picture without
        // an alpha channel.
        SDL_Texture* inner = nullptr;
        SDL_Rect innerRect{};
    };
    void DropGroupPicture(GroupPicture& p);
    // Keeps the opaque middle of the picture (`px`, its straight colour) apart, when it has a large one.
    void KeepOpaqueInner(GroupPicture& p, std::vector<uint32_t> px);
    std::unordered_map<const GameObject*, GroupPicture> groupPictures_;
    struct PendingGroup {
        const GameObject* obj = nullptr;
        SDL_Rect box{};
        uint64_t hash = 0;
        std::vector<Command> calls;  // at rest; their vertices are this frame's
    };
    PendingGroup pendingGroup_;
    bool idleGiven_ = false;  // UseIdleTime has been called: work put off waits for it
    uint64_t groupPicturesMade_ = 0;
    bool intoGroupPicture_ = false;                // calls are being run into a group's picture
    bool notingGroupRest_ = false;                 // a group is being noted at rest, for its picture
    uint64_t copiesMade_ = 0, copiesAtStart_ = 0;  // kept turned, stretched and tinted copies made
    uint64_t undersMade_ = 0;
    std::vector<SDL_Rect> underDamage_;  // where the held picture changed in this frame
    // The first call of this frame is a picture under a shade whose calls the target shows already.
    bool targetShowsUnder_ = false;
    // The calls of this frame while the held picture under a shade, showing all of them, stands in
    // their place (a dialog gone from over a still screen).
    std::vector<Command> shownByUnder_;
    // A picture under a shade still to be made (its texture null), of calls this frame ran on the target.
    std::optional<HeldUnder> pendingUnder_;
    uint64_t underSerial_ = 0;  // the last serial given to a picture under a shade
    // The last frame's calls that cover the target: how many calls lie under each, and their hash.
    std::vector<std::pair<size_t, uint64_t>> lastCovers_;
    // Strips of one opaque colour for see-through fills, by colour.
    struct Shade {
        SDL_Texture* texture = nullptr;
        uint32_t rgb = 0;
        int width = 0;
        uint64_t used = 0;  // the draw that last used it
    };
    std::vector<Shade> shades_;
    struct Turned {
        SDL_Texture* texture = nullptr;
        size_t bytes = 0;
        uint64_t asked = 0;   // the draw that last asked for it
        uint64_t group = 0;   // the picture and part it is a copy of, whatever the size or turn
        uint64_t canvas = 0;  // the serial of the canvas that last asked for it
    };
    std::unordered_map<uint64_t, Turned> turned_;
    size_t turnedBytes_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;
    std::vector<Command> calls_, lastCalls_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    bool keepsFrame_ = false;
    uint64_t drawCount_ = 0;
    Engine* lastEngine_ = nullptr;       // of the last Draw
    uint64_t aheadDraw_ = 0;             // the Draw after which DrawAhead elements were last made ready
    std::optional<SDL_Color> hashTint_;  // the colour a baked texture stands for, while it is drawn
    uint32_t opaqueFormat_ =
        SDL_PIXELFORMAT_ARGB8888;  // of textures whose every pixel is opaque  // the target keeps its pixels
                                   // from frame to frame (a software surface)
    std::vector<SDL_Rect> damage_;
    DrawCounts counts_;
    TextureBytes peakBytes_;
    std::vector<std::string> peakLargest_;
    void NotePeakBytes();
    std::vector<uint8_t> cells_;
    std::vector<std::pair<uint64_t, uint32_t>> nowKeys_, beforeKeys_;  // Diff's indexes of the calls
    int lastWidth_ = 0, lastHeight_ = 0;
    bool invalidated_ = true;
};

}  // namespace engine::sdl
