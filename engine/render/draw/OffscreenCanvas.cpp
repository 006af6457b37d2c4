/*
 * Draws a node tree into a block of RGBA memory and reads single pixels or a PNG back from it.
 * Surface, renderer and painter are built in that order, each on the one before; if one fails the
 * later ones stay null and draw does nothing.
 */
#include "engine/render/draw/OffscreenCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/render/draw/SceneDrawer.h"
#include "engine/render/draw/SdlPainter.h"

namespace engine {

OffscreenCanvas::OffscreenCanvas(int width, int height, Size designSize, const std::string& fontFile)
    : width_(width), height_(height), designSize_(designSize) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) painter_ = std::make_unique<SdlPainter>(renderer_, designSize, fontFile);
}

OffscreenCanvas::~OffscreenCanvas() {
    // Torn down in reverse, since the painter uses the renderer and the renderer draws into the
    // surface.
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenCanvas::draw(Node* root) {
    if (!painter_) return;
    painter_->beginFrame();
    SceneDrawer(*painter_).draw(root);
    // SDL may queue drawing commands; presenting carries them out, so the pixels read afterwards
    // are up to date.
    SDL_RenderPresent(renderer_);
}

Color4B OffscreenCanvas::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    // Rows are pitch bytes apart, which may be more than width * 4.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint8_t* p = row + x * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

Color4B OffscreenCanvas::pixelAtDesign(const Vec2& point) const {
    const float sx = width_ / designSize_.width, sy = height_ / designSize_.height;
    // floor keeps a point just left of the canvas at -1, where a plain cast would give column 0.
    return pixel(static_cast<int>(std::floor(point.x * sx)), static_cast<int>(std::floor(height_ - point.y * sy)));
}

bool OffscreenCanvas::savePng(const std::string& path) const {
    return surface_ && IMG_SavePNG(surface_, path.c_str()) == 0;
}

}  // namespace engine
