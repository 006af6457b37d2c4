#pragma once

#include <memory>
#include <string>

#include "engine/core/Geometry.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class Node;
class SdlPainter;

// A picture in memory drawn by SDL's software renderer: no display is needed. Pixels are counted
// from the top-left, as in the PNG it writes.
class OffscreenCanvas {
public:
    OffscreenCanvas(int width, int height, Size designSize, const std::string& fontFile);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    bool isReady() const { return renderer_ != nullptr; }
    void draw(Node* root);
    Color4B pixel(int x, int y) const;
    // The pixel under a design-space point (origin bottom-left).
    Color4B pixelAtDesign(const Vec2& point) const;
    bool savePng(const std::string& path) const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    Size designSize_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
};

}  // namespace engine
