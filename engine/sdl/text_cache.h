#pragma once
// Rendered lines of text, kept as textures of white glyphs so that one texture serves every colour.
// Entries are keyed by (string, pixel size, bold, outline width) and evicted least recently used
// first once the cache holds too many entries or too many texture bytes. Lines are shaped (joined
// Arabic letters, right-to-left runs); letters our face lacks are drawn with an installed font that has
// them.

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/sdl/font_fallback.h"
#include "engine/sdl/mapped_file.h"
#include "engine/sdl/text_runs.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class TextCache {
public:
    // A solitaire screen at 1080x1920 shows about 2.5 MB of text in 44 lines; room for three of those
    // keeps the clock's passing seconds from filling memory.
    static constexpr size_t kDefaultBytes = 8u << 20;
    static constexpr size_t kDefaultEntries = 384;
    // A line not fetched in this many frames goes whatever the limits: the lines of screens left behind
    // (a match keeps none of the welcome screen's), while one out of sight for a moment stays.
    static constexpr uint64_t kIdleFrames = 600;

    explicit TextCache(SDL_Renderer* renderer, size_t maxBytes = kDefaultBytes,
                       size_t maxEntries = kDefaultEntries);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The line drawn in white at `pixelSize`; with `outline` > 0, the glyphs widened by that many pixels
    // on every side (the texture is 2 * outline larger). Null for an empty line or when no font loads.
    const TextTexture* Get(const std::string& line, int pixelSize, bool bold, int outline = 0);
    // Width of a line in pixels, without drawing it.
    int Width(const std::string& line, int pixelSize, bool bold);
    // Distance between baselines of consecutive lines, and the height of one line's texture.
    int LineSkip(int pixelSize, bool bold);
    int LineHeight(int pixelSize, bool bold);
    bool HasFont();
    // Opens the font of our own face in this look (bold, outline), or keeps it open, without drawing:
    // lines to come need not wait for it.
    void KeepFontOpen(bool bold, int outline);
    // The runs a line is drawn in, in visual order: one per face and direction.
    std::vector<TextRun> Runs(const std::string& line, bool bold);

    // Lines rendered since creation (cache misses), entries and texture bytes held now.
    size_t RenderCount() const { return renders_; }
    size_t EntryCount() const { return lru_.size(); }
    size_t ByteCount() const { return bytes_; }
    void SetLimits(size_t maxBytes, size_t maxEntries);
    // Starts a frame: lines fetched since the last call are never evicted before the next one, so a
    // texture handed out stays valid while the frame is drawn. Fonts no line has needed for
    // kFontIdleSeconds are closed.
    void BeginFrame();
    // Lets go of every line not fetched since the last BeginFrame (the lines of a screen just left);
    // returns the texture bytes freed.
    size_t DropLinesNotFetchedThisFrame();

    // An open font holds its face's tables, its shaper's and its glyphs (about 170 kB); a screen's lines
    // are drawn once and then come from the cache, so its fonts are soon idle. A font closed is opened
    // again when a line needs it. There is one open font per face and look (bold, outline), whatever
    // the sizes.
    static constexpr double kFontIdleSeconds = 4;
    // Closes the fonts not used in the last `seconds`; returns how many.
    size_t CloseFontsUnusedFor(double seconds);
    size_t OpenFontCount() const { return fonts_.size(); }

private:
    using Key = std::tuple<std::string, int, bool, int>;
    struct Entry {
        Key key;
        TextTexture tex;
        size_t bytes = 0;
        uint64_t frame = 0;
    };
    // Face 0 is our own (regular and bold); later faces are fallback files, made bold by the renderer.
    // The font set to `pixelSize` (kAnySize in the source file: at whatever size it has).
    TTF_Font* Font(int face, int pixelSize, bool bold, int outline);
    // Sets the shaping direction and script of a font only when they change.
    void Shape(TTF_Font* font, bool rightToLeft, const char* script);
    int FaceFor(char32_t cp, bool bold);
    bool HasGlyph(int face, char32_t cp, bool bold);
    SDL_Surface* Render(const std::string& line, int pixelSize, bool bold, int outline);
    void Evict();

    SDL_Renderer* renderer_;
    size_t maxBytes_;
    size_t maxEntries_;
    size_t bytes_ = 0;
    size_t renders_ = 0;
    uint64_t frame_ = 1;
    std::list<Entry> lru_;  // most recent first
    std::map<Key, std::list<Entry>::iterator> index_;

    MappedFile fontData_[2];  // regular, bold: the files mapped once
    bool fontTried_[2] = {false, false};
    struct FallbackFace {
        std::string path;
        MappedFile data;
    };
    std::vector<FallbackFace> fallbackFaces_;  // face k is fallbackFaces_[k - 1]
    FontFallback fallback_;
    struct FontSlot {
        TTF_Font* font = nullptr;
        int size = 0;  // in pixels, as last set
        uint64_t lastUse = 0;
        double lastUseSeconds = 0;
        bool rightToLeft = false;
        std::string script;
    };
    std::map<std::tuple<int, bool, int>, FontSlot> fonts_;  // face, bold, outline
    uint64_t fontClock_ = 0;
    static double Now();
};

}  // namespace engine::sdl
