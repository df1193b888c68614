/*
 * Draws into memory instead of a window, and turns what a renderer shows into pixels and PNG
 * files. The target pairs a surface with a software renderer that draws into it, and both are made
 * and freed together. Pixels read back are packed rows, the layout the PNG writer expects.
 */
#include "engine/sdl/offscreen.h"

#include <SDL.h>
#include <cairo.h>

#include <cstring>

namespace engine::sdl {

OffscreenTarget::OffscreenTarget(int width, int height) { Resize(width, height); }

OffscreenTarget::~OffscreenTarget() { Release(); }

void OffscreenTarget::Release() {
    // The renderer goes first because it draws into the surface. Cleared pointers let this run
    // again, from Resize or the destructor, without freeing twice.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

bool OffscreenTarget::Resize(int width, int height) {
    // Testing the renderer too means that a call with the same size tries again after a failure.
    if (renderer_ && width == width_ && height == height_) return true;
    Release();
    // Sizes below 1 become 1: Resize(0, 5) makes a 1 x 5 surface.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return false;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    return renderer_ != nullptr;
}

uint32_t OffscreenTarget::Pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // The pitch is in bytes and may exceed width * 4, so rows are stepped through as bytes.
    const auto* row =
        static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    uint32_t p;
    std::memcpy(&p, row + static_cast<size_t>(x) * 4, 4);
    return p;
}

std::vector<uint32_t> ReadPixels(SDL_Renderer* renderer, int& width, int& height) {
    std::vector<uint32_t> out;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0)
        return out;
    out.resize(static_cast<size_t>(width) * height);
    // A pitch of width * 4 leaves no gaps: pixel (x, y) is out[y * width + x].
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width * 4) != 0)
        out.clear();
    return out;
}

bool WritePng(const std::string& path, const std::vector<uint32_t>& pixels, int width, int height,
              std::string& error) {
    if (pixels.size() < static_cast<size_t>(width) * height || width <= 0 || height <= 0) {
        error = "nothing to write";
        return false;
    }
    // RGB24 ignores the alpha byte: the screen is opaque.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        error = "no memory for the picture";
        // On failure cairo returns an error surface, not null, so it is still destroyed.
        cairo_surface_destroy(s);
        return false;
    }
    // Cairo needs a flush before its pixels are touched directly and mark_dirty afterwards.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // Copied row by row, since cairo chooses its own stride.
    for (int y = 0; y < height; ++y)
        std::memcpy(data + static_cast<size_t>(y) * stride, pixels.data() + static_cast<size_t>(y) * width,
                    static_cast<size_t>(width) * 4);
    cairo_surface_mark_dirty(s);
    const cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(st);
        return false;
    }
    return true;
}

}  // namespace engine::sdl
