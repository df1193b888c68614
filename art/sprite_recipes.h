#pragma once
// The registry behind SpriteLibrary: for every sprite name, its natural size, nine-slice border and the
// code that draws it. Each sheet's source file adds its own recipes.

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "art/draw_kit.h"
#include "art/sprite_library.h"

namespace art::recipes {

// Drawing in canvas units: the library has already scaled the context so that (0, 0)-(w, h) covers the
// bitmap. `unitPx` is the size of one bitmap pixel in canvas units, for hairlines that must stay visible.
struct Frame {
    double w = 0, h = 0;
    double unitPx = 1;
};
using UnitDraw = std::function<void(cairo_t*, const Frame&)>;
// The raw form the library calls: a context in bitmap pixels.
using PixelDraw = std::function<void(cairo_t*, double widthPx, double heightPx, double pixelScale)>;

struct Border {
    double left = 0, bottom = 0, right = 0, top = 0;  // canvas units
};

struct Recipe {
    std::string name;
    Sheet sheet;
    double width, height;  // canvas units
    Border border;
    PixelDraw draw;
};

class Registry {
public:
    void Add(Sheet sheet, std::string name, double w, double h, UnitDraw draw, Border border = {});
    void AddUniform(Sheet sheet, std::string name, double w, double h, double border, UnitDraw draw) {
        Add(sheet, std::move(name), w, h, std::move(draw), Border{border, border, border, border});
    }
    std::vector<Recipe>& All() { return recipes_; }

private:
    std::vector<Recipe> recipes_;
};

// All recipes, built once, in sheet order.
const std::vector<Recipe>& AllRecipes();

void AddCommonSprites(Registry& r);
void AddIconSprites(Registry& r);
void AddLudoSprites(Registry& r);
void AddSolitaireSprites(Registry& r);
void AddCardSprites(Registry& r);
void AddAppIconSprites(Registry& r);

// Glyphs shared by the icon sprites and the buttons that carry them, drawn in a 96x96 box.
enum class Glyph {
    Classic,
    Reverse,
    Local,
    VsComputer,
    Solitaire,
    Settings,
    MusicOn,
    MusicOff,
    Share,
    Rate,
    Policy,
    Email,
    Back,
    Close,
    Home,
    Play,
    Next,
    Yes,
    No,
    Quit,
    Undo,
    Hint,
    Restart,
    Themes,
    Options,
    Menu,
    Lobby,
    Easy,
    Hard,
    Player,
};
// Fills the glyph with `color` in the box (x, y, size, size).
void DrawGlyph(cairo_t* cr, Glyph glyph, double x, double y, double size, double r, double g, double b,
               double alpha = 1.0);

// Pieces shared between sheets.
void DrawGlossyButton(cairo_t* cr, double x, double y, double w, double h, double radius, unsigned topHex,
                      unsigned bottomHex, unsigned edgeHex);
void DrawRoundButton(cairo_t* cr, double cx, double cy, double r, unsigned topHex, unsigned bottomHex,
                     unsigned edgeHex);
void DrawRibbon(cairo_t* cr, double x, double y, double w, double h, double tail, unsigned topHex,
                unsigned bottomHex, unsigned tailHex);
void DrawPanelBody(cairo_t* cr, double x, double y, double w, double h, double radius, unsigned rimHex);
// The title's lettering: an extruded depth, a deep purple outline, a white inner outline and a sunny
// fill. The letters' path stays current, and (x1, y1)-(x2, y2) is its extent, for a shine on top.
struct Lettering {
    int depth;          // how far the extrusion reaches down
    int depthStep;      // between its layers
    double outline;     // width of the dark outline
    double rim;         // width of the white inner outline
    double depthShade;  // how much darker the extrusion is than the outline
};
void DrawLogoLettering(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style,
                       const Lettering& l, double& x1, double& y1, double& x2, double& y2);
// A die seen from the front, pips 1-6, in the box (x, y, size, size).
void DrawDieFace(cairo_t* cr, double x, double y, double size, int pips);

}  // namespace art::recipes
