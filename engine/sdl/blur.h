#pragma once
// The soft full-screen blur shown behind dialogs: cheap enough to make in a few milliseconds once, on the
// CPU, for any renderer.

#include <cstdint>

namespace engine::sdl {

// Blurs an opaque 0xAARRGGBB picture of `width` x `height` (rows `inPitch` pixels apart) into `out`
// (rows `outPitch` pixels apart; the same size; may not overlap `in`). The blur's reach scales with
// the picture's shorter side, so a phone screen and a desktop window look alike. The result is opaque.
void BlurPicture(const uint32_t* in, int inPitch, int width, int height, uint32_t* out, int outPitch);

}  // namespace engine::sdl
