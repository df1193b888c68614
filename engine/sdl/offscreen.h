#pragma once
// Drawing without a window: a software renderer on a surface in memory, and PNG output of what a
// renderer shows.

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine::sdl {

// A width x height ARGB surface with a software renderer drawing into it.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Replaces the surface (the renderer keeps its textures only if the size is unchanged).
    bool Resize(int width, int height);
    // 0xAARRGGBB of one pixel.
    uint32_t Pixel(int x, int y) const;

private:
    void Release();
    int width_ = 0;
    int height_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Reads the renderer's current target (0xAARRGGBB rows top to bottom); empty on failure.
std::vector<uint32_t> ReadPixels(SDL_Renderer* renderer, int& width, int& height);
// Writes pixels as an opaque PNG; false (and a reason) when the file cannot be written.
bool WritePng(const std::string& path, const std::vector<uint32_t>& pixels, int width, int height,
              std::string& error);

}  // namespace engine::sdl
