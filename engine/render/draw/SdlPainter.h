#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/draw/Painter.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Paints on an SDL renderer (a window's or a software one) whose output shows the design space
// scaled to fit. Images are decoded once, on first use; one that fails to decode draws nothing and
// its name is logged once.
class SdlPainter : public Painter {
public:
    SdlPainter(SDL_Renderer* renderer, Size designSize, std::string fontFile);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Clears to black and sets the output size the design space is scaled to.
    void beginFrame();

    void drawQuad(const std::string& imagePath, const Rect& source, bool rotated, const Quad& where,
                  const Color4B& color, const BlendFunc& blend) override;
    void fillTriangles(const std::vector<Vec2>& points, const Color4B& color) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    bool beginStencil() override;
    void beginStencilContent() override;
    void endStencil(bool inverted, float alphaThreshold) override;
    void drawText(const TextRun& run) override;

private:
    SDL_Texture* texture(const std::string& path, int* w, int* h);
    TTF_Font* font(int pixelSize);
    void applyClip();
    SDL_Texture* newLayer();
    std::vector<uint8_t> pixelsOf(SDL_Texture* layer, int w, int h);
    float toScreenX(float x) const { return x * scaleX_; }
    float toScreenY(float y) const { return outputH_ - y * scaleY_; }

    SDL_Renderer* renderer_;
    Size designSize_;
    std::string fontFile_;
    float scaleX_ = 1, scaleY_ = 1;
    float outputH_ = 0;
    // False once the painter is gone: its renderer then frees the textures it made.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::set<std::string> failedImages_;
    std::map<int, TTF_Font*> fonts_;
    bool fontFailed_ = false;
    std::vector<Rect> clips_;  // in screen pixels, already intersected
    // A stencil being drawn: where drawing went before it, its mask and its content.
    struct StencilLayers {
        SDL_Texture* below = nullptr;
        SDL_Texture* mask = nullptr;
        SDL_Texture* content = nullptr;
    };
    std::vector<StencilLayers> stencils_;
};

}  // namespace engine
