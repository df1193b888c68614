/*
 * Builds the Ludo board as a tree of UI objects and leaves its regions wired for play. The
 * geometry is worked out once for the first slot, at the bottom left, and quarter turns carry it
 * to the other three. BuildLudoBoard creates the four regions first, then yards, track squares,
 * homes and paths, the pawn layer, crowns and finally the dice panels. That order matters twice:
 * later siblings are drawn over earlier ones, and the paths need the finished map of squares. The
 * small helpers attach animators, buttons and indicators, which keep checked references or
 * pointers to the parts they drive.
 */
#include "app/ludo_board_layout.h"

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/assets.h"
#include "app/ludo_scene_paths.h"
#include "engine/animator.h"
#include "engine/ui.h"
#include "ludo/ai/ai.h"
#include "ludo/board/dice.h"
#include "ludo/board/movable_cue.h"
#include "ludo/board/token_tap_target.h"
#include "ludo/board/winner_crown.h"
#include "ludo/match/board_manager.h"
#include "ludo/match/game_manager.h"
#include "ludo/screens/pop_up_local_mode.h"
#include "ludo/screens/pop_up_vs_computer_mode.h"
#include "ludo/screens/turn_indicator.h"

namespace app {

namespace {

using engine::GameObject;
using engine::Vec2;
using namespace Games::Ludo;

// The board is 15 squares each way, so 15 * 68 gives the 1020 units used for the board and its
// full-size containers. Changing this alone would break the literal sizes below, such as 408 for a
// yard of six squares.
constexpr float kCell = 68;
constexpr float kTileSize = 66;  // a hair under the cell, so the board's grid lines show between tiles
constexpr float kPi = 3.14159265358979f;
using ludo_paths::kColourNames;

// A square by column and row, both 0 to 14, with row 0 at the bottom. The ordering exists so that
// a Cell can be a key of std::map.
struct Cell {
    int c, r;
    bool operator<(const Cell& o) const { return c != o.c ? c < o.c : r < o.r; }
    bool operator==(const Cell& o) const { return c == o.c && r == o.r; }
};

// A quarter turn clockwise per slot around the centre cell (7, 7).
Cell Rotate(Cell p, int slot) {
    // One turn sends (6, 1) to (1, 8): dc = -1 and dr = -6 give column 7 - 6 and row 7 + 1. Since
    // y grows upwards, the bottom arm moves to the left, then the top, then the right.
    for (int i = 0; i < slot; ++i) {
        const int dc = p.c - 7, dr = p.r - 7;
        p = {7 + dr, 7 - dc};
    }
    return p;
}
// The same clockwise turn for canvas offsets from the board's centre. The yard at (-306, -306)
// goes to (-306, 306), from bottom left to top left, so cells and free positions stay in step for
// a given slot.
Vec2 Rotate(Vec2 v, int slot) {
    for (int i = 0; i < slot; ++i) v = {v.y, -v.x};
    return v;
}
// The centre cell (7, 7) lands on the origin. Cell (6, 1) lands on (-68, -408).
Vec2 CellPos(Cell p) { return {(p.c - 7) * kCell, (p.r - 7) * kCell}; }

// Slot 1's walk: from its start tile clockwise round the board, then up its home column (56 tiles).
std::vector<Cell> FirstSlotWalk() {
    // The first 51 entries run round the outer track and the last 5 climb column 7. The square (6,
    // 0) is left out, because a pawn turns into its home column at (7, 0) before reaching it; the
    // other slots' walks do pass over it.
    std::vector<Cell> w;
    for (int r = 1; r <= 5; ++r) w.push_back({6, r});
    for (int c = 5; c >= 0; --c) w.push_back({c, 6});
    w.push_back({0, 7});
    w.push_back({0, 8});
    for (int c = 1; c <= 5; ++c) w.push_back({c, 8});
    for (int r = 9; r <= 14; ++r) w.push_back({6, r});
    w.push_back({7, 14});
    w.push_back({8, 14});
    for (int r = 13; r >= 9; --r) w.push_back({8, r});
    for (int c = 9; c <= 14; ++c) w.push_back({c, 8});
    w.push_back({14, 7});
    w.push_back({14, 6});
    for (int c = 13; c >= 9; --c) w.push_back({c, 6});
    for (int r = 5; r >= 0; --r) w.push_back({8, r});
    w.push_back({7, 0});
    for (int r = 1; r <= 5; ++r) w.push_back({7, r});
    return w;
}

// The bottom arm is three columns by six rows, 18 squares, with the home column in the middle.
bool InFirstArm(Cell p) { return p.c >= 6 && p.c <= 8 && p.r >= 0 && p.r <= 5; }
// Undoes s turns by making 4 - s more, then tests against the bottom arm. (1, 8) fails for s = 0,
// but three turns bring it to (6, 1), so it belongs to arm 1. The middle three by three block
// belongs to no arm and gives -1.
int ArmOf(Cell p) {
    for (int s = 0; s < 4; ++s)
        if (InFirstArm(Rotate(p, (4 - s) % 4))) return s;
    return -1;
}

engine::SpritePtr S(engine::Engine& e, const std::string& name) { return Sprite(e, name); }

GameObject& Rect(GameObject& parent, std::string name, Vec2 pos, Vec2 size) {
    GameObject& o = parent.CreateChild(std::move(name));
    o.transform().SetAnchoredPosition(pos);
    o.transform().SetSizeDelta(size);
    return o;
}

engine::Image& AddImage(GameObject& o, engine::SpritePtr sprite, bool raycast = false) {
    auto& img = o.AddComponent<engine::Image>();
    img.SetSprite(std::move(sprite));
    img.raycastTarget = raycast;
    return img;
}

// A ring that flashes in the passing token's colour; it sleeps (disabled) between flashes.
void AddRipple(engine::Engine& e, GameObject& tile) {
    // The ring is 80 units wide on a 66 unit tile, so it shows past the tile's edge even before it
    // grows.
    GameObject& ring = Rect(tile, "Ripple", {0, 0}, {80, 80});
    auto& img = AddImage(ring, S(e, "token_ring"));
    img.SetAlpha(0);
    auto& anim = ring.AddComponent<engine::Animator>();
    anim.AddState("Idle", {0.1f, false, [](GameObject& g, float) {
                               if (auto* i = g.GetComponent<engine::Image>()) i->SetAlpha(0);
                           }});
    // One state and one trigger per region type, with the colour captured here. Code that starts a
    // flash must use the same spelling, "ActivateRipple" followed by ToString of the type.
    for (int c = 0; c < 4; ++c) {
        const auto type = static_cast<RegionType>(c);
        const engine::Color colour = Region::ColorOf(type);
        const std::string state = std::string("Ripple") + ToString(type);
        anim.AddState(state, {0.45f, false, [colour](GameObject& g, float t) {
                                  // f runs from 0 to 1 over the clip. The scale goes from 0.7 to
                                  // 1.25 while the alpha falls from 0.9 to 0; halfway, at 0.225
                                  // seconds, they are 0.975 and 0.45.
                                  const float f = t / 0.45f;
                                  const float s = 0.7f + 0.55f * f;
                                  g.transform().SetLocalScale({s, s, 1});
                                  if (auto* i = g.GetComponent<engine::Image>())
                                      i->SetColor(colour.WithAlpha(0.9f * (1 - f)));
                              }});
        anim.AddTransition(
            {.from = "", .to = state, .trigger = std::string("ActivateRipple") + ToString(type)});
    }
    // The handler outlives this function, so it holds a checked reference instead of the local
    // one.
    engine::Ref<engine::Animator> self(&anim);
    anim.ClipEnded.Add([self](const std::string&) {
        if (self) self->SetEnabled(false);
    });
    anim.SetEnabled(false);
}

// Makes one landing place with its picture, rule flags and ripple. Track squares, home triangles
// and exit pads all come through here; the last two pass destination as true. The tile's picture
// is handed to TileUI for star tiles alone.
Tile& AddTile(engine::Engine& e, GameObject& parent, std::string name, Vec2 pos, Vec2 size,
              engine::SpritePtr face, bool safe, bool destination, bool star, float rotation = 0) {
    GameObject& o = Rect(parent, std::move(name), pos, size);
    o.transform().SetLocalRotation(rotation);
    auto& img = AddImage(o, std::move(face));
    auto& ui = o.AddComponent<TileUI>();
    ui.isStar = star;
    ui.isDestination = destination;
    if (star) ui.tileImage = &img;
    auto& tile = o.AddComponent<Tile>();
    tile.isSafePlace = safe;
    AddRipple(e, o);
    return tile;
}

// Returns a recipe instead of an object: the sprites are looked up once here and captured, and the
// lambda builds a fresh pawn whenever it runs. Children are added from the ground up, so glow and
// ring lie beneath the body, and the head is a child of the body and moves with it.
engine::Prefab TokenTemplate(engine::Engine& e, int colour) {
    const std::string n = kColourNames[colour];
    engine::SpritePtr body = S(e, "token_" + n);
    engine::SpritePtr headFace = S(e, "token_head_" + n);
    engine::SpritePtr ring = S(e, "token_move_ring");
    engine::SpritePtr glow = S(e, "token_move_glow");
    return [body, headFace, ring, glow](GameObject& o) {
        o.transform().SetSizeDelta({56, 76});
        // The pawn stands on its spot: the pivot sits low in the picture.
        o.transform().SetPivot({0.5f, 0.3f});
        // A fingertip-wide target over the pawn while it may move, drawn as nothing.
        auto& tapArea = Rect(o, "TapArea", {0, 0}, {56, 76}).AddComponent<engine::Graphic>();
        // Off to begin with, while the body picture does take taps. TokenTapTarget is given this
        // graphic as its area further down.
        tapArea.raycastTarget = false;
        // The ring lies on the ground around the pawn's foot, under the pawn.
        GameObject& glowObj = Rect(o, "MoveGlow", {0, -24}, {92, 50});
        auto& glowImg = AddImage(glowObj, glow);
        GameObject& ringObj = Rect(o, "MoveRing", {0, -24}, {92, 50});
        auto& ringImg = AddImage(ringObj, ring);
        GameObject& bodyObj = Rect(o, "Body", {0, 0}, {56, 76});
        auto& img = AddImage(bodyObj, body, true);
        GameObject& head = Rect(bodyObj, "Head", {0, 18}, {40, 40});
        AddImage(head, headFace);
        auto& cue = o.AddComponent<MovableCue>();
        cue.ring = &ringImg;
        cue.glow = &glowImg;
        cue.body = &bodyObj;
        auto& token = o.AddComponent<Token>();
        token.image = &img;
        token.cue = &cue;
        token.timeToReachDestination = 0.5f;
        // Indices into a region's tokenPath begin at 0, so -1 stands for a pawn that is not on the
        // path yet.
        token.pathIndex = -1;
        o.AddComponent<TokenTapTarget>().area = &tapArea;
    };
}

// The pulsing glow behind a yard. At 460 units against the yard's 408 it sticks out 26 on each
// side. The pulse works on the image's alpha while showing and hiding goes through the FadeGroup,
// so neither overwrites the other.
void AddHighlight(engine::Engine& e, GameObject& region, Region& r, Vec2 yardCentre) {
    GameObject& o = Rect(region, "Highlight", yardCentre, {460, 460});
    AddImage(o, S(e, "highlight_glow"));
    auto& fade = o.AddComponent<engine::FadeGroup>();
    fade.SetShown(false);
    auto& anim = o.AddComponent<engine::Animator>();
    anim.AddState("Idle", {0.1f, false, {}});
    for (int c = 0; c < 4; ++c) {
        const auto type = static_cast<RegionType>(c);
        const engine::Color colour = Region::ColorOf(type);
        anim.AddState(ToString(type), {1.2f, true, [colour](GameObject& g, float t) {
                                           // w swings between 0 and 1 in one full sine period, so
                                           // the loop has no jump. The alpha moves between 0.55
                                           // and 0.95 and the scale between 1 and 1.04; the peak
                                           // comes at 0.3 seconds.
                                           const float w = 0.5f + 0.5f * std::sin(2 * kPi * t / 1.2f);
                                           if (auto* i = g.GetComponent<engine::Image>())
                                               i->SetColor(colour.WithAlpha(0.55f + 0.4f * w));
                                           const float s = 1.f + 0.04f * w;
                                           g.transform().SetLocalScale({s, s, 1});
                                       }});
        anim.AddTransition({.from = "", .to = ToString(type), .trigger = ToString(type)});
    }
    anim.SetEnabled(false);
    r.hilight = &fade;
}

// The parts of a dice panel that BuildLudoBoard still has to hand to the region and its yard.
struct Hud {
    engine::Ref<Dice> dice;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::FadeGroup> arrow;
};

Hud BuildHud(engine::Engine& e, GameObject& board, int slot, Region& region) {
    const bool left = slot == 0 || slot == 1;
    const bool top = slot == 1 || slot == 2;
    const float x = left ? -425.f : 425.f;
    const float y = top ? 605.f : -605.f;
    // The panel covers the whole board and sits at its centre, so the positions below are plain
    // board units. InPlayLayout in the scene finds this object and its children by name; a renamed
    // part would silently stay where it was built.
    GameObject& hud = Rect(board, "Region" + std::to_string(slot + 1) + "Hud", {0, 0}, {1020, 1020});
    Hud out;

    // Behind the holder, so that it shines round the die while a person may roll.
    GameObject& glowObj = Rect(hud, "RollGlow", {x, y}, {300, 300});
    auto& glow = AddImage(glowObj, S(e, "roll_glow"));

    GameObject& holder = Rect(hud, "DiceHolder", {x, y}, {150, 150});
    AddImage(holder, S(e, "dice_holder"));
    GameObject& diceObj = Rect(holder, "Dice", {0, 0}, {110, 110});
    AddImage(diceObj, S(e, "dice_1"), true);
    auto& dice = diceObj.AddComponent<Dice>();
    for (int v = 1; v <= 6; ++v) dice.diceSprites[v - 1] = S(e, "dice_" + std::to_string(v));
    for (int f = 0; f < 6; ++f) dice.diceAnimationSprites.push_back(S(e, "dice_roll_" + std::to_string(f)));
    auto& button = diceObj.AddComponent<engine::Button>();
    button.pressedScale = 1;  // the roll's own scale tween owns the die's scale
    // The region is asked at tap time whether a computer plays it, since this is settled only
    // after the board is built.
    engine::Ref<Region> owner(&region);
    button.onClick.Add([owner] {
        // A computer region rolls by itself; a tap on its die would only race its turn task.
        if (!owner || owner->isAI || !BoardManager::instance(owner->engine())) return;
        BoardManager::instance(owner->engine())->StartDicing();
    });
    out.dice = &dice;

    GameObject& icon = Rect(holder, "Icon", {left ? 58.f : -58.f, 52}, {36, 49});
    auto& iconImg = AddImage(icon, nullptr);
    iconImg.preserveAspect = true;
    out.icon = &iconImg;

    // The 296 wide pill reaches from 20 to 316 units off the centre line. That leaves 40 units
    // between the left and right names and 34 to the die holder, whose inner edge is at 350.
    const float nameX = left ? -168.f : 168.f;
    GameObject& pill = Rect(hud, "NameBack", {nameX, y}, {296, 84});
    auto& pillImg = AddImage(pill, S(e, "name_field"));
    pillImg.type = engine::ImageType::Sliced;
    GameObject& label = Rect(hud, "Name", {nameX, y}, {268, 80});
    auto& text = label.AddComponent<engine::Text>();
    text.SetFontSize(44);
    text.bold = true;
    // A long name keeps a readable size and ends in an ellipsis.
    text.overflow = engine::TextOverflow::Shrink;
    text.minFontSize = 34;
    text.alignment = left ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
    text.outlineWidth = 2;
    text.SetText("Player " + std::to_string(slot + 1));
    out.name = &text;

    // Clear of the current player's grown die.
    GameObject& arrow = Rect(hud, "Arrow", {x, top ? y + 155.f : y - 155.f}, {70, 80});
    auto& fade = arrow.AddComponent<engine::FadeGroup>();
    fade.SetAlpha(0);
    fade.blocksRaycasts = false;
    // The picture is a child of its own so that the bob can write its position freely, while the
    // parent's position is left to the layout and its alpha to the FadeGroup.
    GameObject& pointer = Rect(arrow, "Pointer", {0, 0}, {70, 80});
    pointer.transform().SetLocalRotation(top ? 0.f : 180.f);
    AddImage(pointer, S(e, "turn_arrow"));
    auto& bob = pointer.AddComponent<engine::Animator>();
    const float dir = top ? 1.f : -1.f;  // bobs towards the holder
    bob.AddState("Bob", {0.8f, true, [dir](GameObject& g, float t) {
                             // w rises from 0 to 1 at 0.4 seconds and returns to 0 at 0.8, moving
                             // the pointer 14 units towards the die and back.
                             const float w = 0.5f - 0.5f * std::cos(2 * kPi * t / 0.8f);
                             g.transform().SetAnchoredPosition({0, -dir * 14.f * w});
                         }});
    bob.SetEnabled(false);
    out.arrow = &fade;

    GameObject& cueObj = Rect(hud, "RollCue", {nameX, top ? y + 66.f : y - 66.f}, {280, 56});
    auto& cueFade = cueObj.AddComponent<engine::FadeGroup>();
    auto& cueText = cueObj.AddComponent<engine::Text>();
    cueText.SetText("Tap to roll");
    cueText.SetFontSize(36);
    cueText.bold = true;
    cueText.outlineWidth = 2;
    cueText.alignment = text.alignment;
    cueText.raycastTarget = false;

    auto& turn = hud.AddComponent<TurnIndicator>();
    turn.region = &region;
    turn.holder = &holder;
    turn.name = &text;
    turn.nameBack = &pillImg;
    turn.rollCue = &cueFade;
    turn.rollGlow = &glow;
    turn.readyFace = S(e, "dice_roll_0");
    return out;
}

}  // namespace

Games::Ludo::Board& BuildLudoBoard(engine::Engine& e, engine::GameObject& parent) {
    GameObject& boardObj = Rect(parent, "Board", {0, 0}, {1020, 1020});
    AddImage(boardObj, S(e, "ludo_board"));
    auto& board = boardObj.AddComponent<Board>();

    std::array<Region*, 4> regions{};
    std::array<GameObject*, 4> regionObjs{};
    for (int s = 0; s < 4; ++s) {
        GameObject& o = Rect(boardObj, "Region" + std::to_string(s + 1), {0, 0}, {1020, 1020});
        regionObjs[s] = &o;
        regions[s] = &o.AddComponent<Region>();
        // Regions in opposite corners share a side: bottom left and top right get 1, the other two
        // get 0.
        regions[s]->side = (s == 0 || s == 2) ? 1 : 0;
        regions[s]->ai = &o.AddComponent<AI>();
    }
    board.region1 = regions[0];
    board.region2 = regions[1];
    board.region3 = regions[2];
    board.region4 = regions[3];

    // Sprites indexed by colour, the same for every region.
    std::vector<engine::SpritePtr> safe, star, home, yards, exits;
    std::vector<engine::Prefab> templates;
    for (int c = 0; c < 4; ++c) {
        const std::string n = kColourNames[c];
        safe.push_back(S(e, "tile_safe_" + n));
        star.push_back(S(e, "tile_star_" + n));
        home.push_back(S(e, "home_" + n));
        yards.push_back(S(e, "yard_" + n));
        exits.push_back(S(e, "tile_exit_" + n));
        templates.push_back(TokenTemplate(e, c));
    }

    // Yards, spots and glows first: they are drawn under the tiles and tokens.
    for (int s = 0; s < 4; ++s) {
        Region& r = *regions[s];
        GameObject& ro = *regionObjs[s];
        // The middle of a six by six corner block: columns 0 to 5 centre on 2.5, and (2.5 - 7) *
        // 68 is -306.
        const Vec2 yardCentre = Rotate(Vec2{-306, -306}, s);
        AddHighlight(e, ro, r, yardCentre);
        GameObject& yardObj = Rect(ro, "Yard", yardCentre, {408, 408});
        auto& yardImg = AddImage(yardObj, yards[s]);
        auto& yard = yardObj.AddComponent<Yard>();
        yard.yardBox = &yardImg;
        r.yard = &yard;
        // These are not turned with the slot, so spot 0 is the upper left one in every yard. The
        // reverse-mode spots below are turned, to keep their place on the slot's triangle.
        const Vec2 offsets[4] = {{-68, 68}, {68, 68}, {-68, -68}, {68, -68}};
        for (int i = 0; i < 4; ++i) {
            GameObject& spot = Rect(ro, "ClassicSpot" + std::to_string(i), yardCentre + offsets[i], {56, 76});
            r.classicModeTokenPosition.emplace_back(&spot);
            r.tokenHomePositions.emplace_back(&spot);
        }
        // Reverse mode starts from the centre: three pawns along the triangle's base and one in
        // front of them, so the sixteen pawns round the centre each show their head and body.
        const Vec2 reverseSpots[4] = {{-52, -92}, {0, -92}, {52, -92}, {0, -42}};
        for (int i = 0; i < 4; ++i) {
            const Vec2 onTriangle = Rotate(reverseSpots[i], s);
            GameObject& spot = Rect(ro, "ReverseSpot" + std::to_string(i), onTriangle, {56, 76});
            r.reverseModeTokenPosition.emplace_back(&spot);
        }
        r.token = templates;
        r.safeTiles = safe;
        r.starList = star;
        r.destinationHomeTiles = home;
        r.yardSprites = yards;
        r.exitTiles = exits;
    }

    // Every square of the track and of the home columns, each in the container of the arm holding it.
    const std::vector<Cell> walk = FirstSlotWalk();
    // Squares are shared between the four walks, so each is built once and found again here when
    // the paths are put together.
    std::map<Cell, Tile*> tiles;
    std::vector<Cell> cells;
    for (int s = 0; s < 4; ++s)
        for (const Cell& w : walk) cells.push_back(Rotate(w, s));
    for (const Cell& p : cells) {
        // The four walks give 4 * 56 = 224 entries for 72 distinct squares: 52 on the track and 20
        // in the home columns.
        if (tiles.count(p)) continue;
        const int arm = ArmOf(p);
        if (arm < 0) continue;
        const Cell local = Rotate(p, (4 - arm) % 4);  // the same square on slot 1's arm
        const bool start = local == Cell{6, 1};
        const bool starCell = local == Cell{8, 2};
        const bool homeColumn = local.c == 7 && local.r >= 1;
        const bool isSafe = start || starCell || homeColumn;
        engine::SpritePtr face = starCell ? S(e, "tile_star") : (isSafe ? safe[arm] : S(e, "tile"));
        Tile& t = AddTile(e, *regionObjs[arm], "Tile " + std::to_string(p.c) + " " + std::to_string(p.r),
                          CellPos(p), {kTileSize, kTileSize}, face, isSafe, false, starCell);
        tiles[p] = &t;
        regions[arm]->tileList.emplace_back(&t);
        if (starCell) regions[arm]->starTile = t.gameObject().GetComponent<engine::Image>();
    }

    for (int s = 0; s < 4; ++s) {
        Region& r = *regions[s];
        GameObject& ro = *regionObjs[s];
        // The centre triangle: drawn base-down for slot 1 and turned a quarter per slot.
        Tile& homeTile = AddTile(e, ro, "Home", Rotate(Vec2{0, -51}, s), {204, 102}, home[s], true, true,
                                 false, -90.f * static_cast<float>(s));
        r.destinationHome = homeTile.gameObject().GetComponent<engine::Image>();
        // The reverse-mode finish pad in the middle of the yard.
        Tile& exit = AddTile(e, ro, "Exit", Rotate(Vec2{-306, -306}, s), {kTileSize, kTileSize}, exits[s],
                             true, true, false);
        r.exitTile = exit.gameObject().GetComponent<engine::Image>();
        // Entry 0 is the exit pad, so the walk starts at index 1: 1 is the start tile, 51 the last
        // track square and 52 to 56 the home column. This needs every arm's squares to exist
        // already, as a walk crosses all four arms.
        r.tokenPath.emplace_back(&exit);
        for (const Cell& w : walk) r.tokenPath.emplace_back(tiles[Rotate(w, s)]);
    }

    // Created after the regions, so pawns placed in it are drawn over tiles and yards. The crowns
    // and dice panels follow and lie over the pawns.
    GameObject& holder = Rect(boardObj, "TokenHolder", {0, 0}, {1020, 1020});
    board.tokenHolder = &holder;

    GameObject& crowns = Rect(boardObj, "Crowns", {0, 0}, {1020, 1020});
    for (int s = 0; s < 4; ++s) {
        GameObject& c =
            Rect(crowns, "Region" + std::to_string(s + 1) + "Crown", Rotate(Vec2{-306, -306}, s), {150, 120});
        AddImage(c, S(e, "winner_crown"));
        auto& fade = c.AddComponent<engine::FadeGroup>();
        GameObject& num = Rect(c, "Number", {0, -14}, {90, 60});
        auto& text = num.AddComponent<engine::Text>();
        text.SetFontSize(46);
        text.bold = true;
        text.outlineWidth = 2;
        auto& crown = c.AddComponent<WinnerCrown>();
        crown.canvasGroup = &fade;
        crown.number = &text;
        regions[s]->winnerCrown = &crown;
    }

    for (int s = 0; s < 4; ++s) {
        Region& r = *regions[s];
        Hud hud = BuildHud(e, boardObj, s, r);
        r.dice = hud.dice;
        r.diceHolderIcon = hud.icon;
        r.arrowIndicator = hud.arrow;
        if (r.yard) r.yard->yardName = hud.name;
        // The board shows the slots' usual colours until a match colours them.
        r.regionType = static_cast<RegionType>(s);
        r.currentColor = Region::ColorOf(r.regionType);
        // Called last, once the type, the colour and the region's pictures have been set.
        r.FillColorInRegion();
    }
    return board;
}

void RegisterLudoRulesScene(engine::Engine& engine) {
    // The two set-up components stand on a bare object without windows or buttons, so a test can
    // fill in their fields directly.
    engine.scenes().Register({"LudoBoardTest", 10, [](engine::Engine& e) {
                                  e.CreateObject("Camera").AddComponent<engine::Camera>();
                                  GameObject& ludo = e.CreateObject("Ludo");
                                  ludo.AddComponent<engine::Canvas>();
                                  BuildLudoBoard(e, ludo);
                                  e.CreateObject("BoardManager").AddComponent<BoardManager>();
                                  e.CreateObject("GameManager").AddComponent<GameManager>();
                                  GameObject& setUp = e.CreateObject("SetUp");
                                  setUp.AddComponent<PopUpLocalMode>();
                                  setUp.AddComponent<PopUpVsComputerMode>();
                              }});
}

}  // namespace app
