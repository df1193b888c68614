#pragma once
// The soft full-screen blur shown behind dialogs: cheap enough to make in a few milliseconds once, on the
// CPU, for any renderer.

#include <cstdint>
#include <functional>

namespace engine::sdl {

// Fills `out` (rows `width` pixels apart) with `rows` rows of the picture to blur, from row `y`, as
// opaque 0xAARRGGBB; false when they cannot be had.
using BlurRows = std::function<bool(int y, int rows, uint32_t* out)>;

// Blurs an opaque `width` x `height` picture, read through `rows` a band at a time (never the whole
// picture at once), into `out` (rows `outPitch` pixels apart). The blur's reach scales with the
// picture's shorter side, so a phone screen and a desktop window look alike. The result is opaque.
// False (and `out` left as it may be) when a band could not be read or the sizes are not positive.
bool BlurPicture(const BlurRows& rows, int width, int height, uint32_t* out, int outPitch);
// The same for a picture in memory (rows `inPitch` pixels apart; may not overlap `out`).
void BlurPicture(const uint32_t* in, int inPitch, int width, int height, uint32_t* out, int outPitch);

}  // namespace engine::sdl
