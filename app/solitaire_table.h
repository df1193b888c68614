#pragma once
// The solitaire table of the playing scene: the update registry, the card pool, the deck data of both
// themes with the card template, the four piles' managers with the anchors of the four layouts, the
// drag layer, and the table camera fitted to the screen.
//
// The table is in world units (a card 1.5 wide; y up; the view's top edge at y = 0). In portrait the
// camera shows 11.4 units across, so the seven columns fill a phone's width; in landscape at least
// 20 x 12.5. Card faces are drawn at the card's on-screen pixel size and redrawn when it changes.
// The anchors in use start as the layout of the screen's orientation, right-handed.

#include <functional>

#include "engine/engine.h"

namespace art {
class SpriteLibrary;
}

namespace app {

// Adds the table to the scene being built. The registry is created first, so components that register
// with it can be created after it.
void BuildSolitaireTable(engine::Engine& e);

// The card pictures at the card size a table on a `width` x `height` screen shows: the library kept for
// that size by the engine; when it is new, it is asked to draw the chosen theme's faces and back on
// spare cores (the table itself uses it, so once the drawing is done building the table draws nothing).
// A library of another size is dropped.
art::SpriteLibrary& CardArtFor(engine::Engine& e, int width, int height);
// Lets go of card pictures nothing holds any more (the card pool went with the solitaire scenes).
void ReleaseUnusedCardArt(engine::Engine& e);
// Draws the pictures the current screen size's library was asked for, up to the fraction `part` (0..1)
// of them, and returns the fraction drawn: pictures the background threads have not reached yet are
// drawn by the caller, so a call with 1 returns only when all are ready.
float DrawCardArtUpTo(engine::Engine& e, float part);

// World units across the view in portrait, and the least width and height seen in landscape.
inline constexpr float kTablePortraitWidth = 11.4f;
inline constexpr float kTableLandscapeWidth = 20.f;
inline constexpr float kTableLandscapeHeight = 12.5f;
// A card's drawn size in world units (the art's proportions; its drop box is 1.5 x 2.0).
inline constexpr float kCardWidth = 1.5f;
inline constexpr float kCardHeight = 2.1f;

}  // namespace app
