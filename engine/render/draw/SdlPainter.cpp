/*
 * Turns quads, triangles and text given in design units with y up into SDL geometry in output
 * pixels with y down. beginFrame measures the output and sets the scale used by toScreenX and
 * toScreenY, so it has to run before a frame is drawn. Clips form a stack whose top is in force. A
 * stencil goes through beginStencil, the mask's drawing, beginStencilContent, the content's
 * drawing and endStencil; meanwhile drawing lands in off-screen layers, which endStencil combines
 * pixel by pixel on the CPU. Image textures and fonts are kept between frames, text textures are
 * not.
 */
#include "engine/render/draw/SdlPainter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/TextureCache.h"
#include "engine/render/Utf8.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
SDL_Color sdlColor(const Color4B& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

SDL_BlendMode blendMode(const BlendFunc& blend) {
    // Destination ONE adds light; everything else is ordinary alpha over.
    return blend.dst == 1 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// The text again as well-formed UTF-8: every malformed byte becomes U+FFFD, so the font library
// never reads past the label's bytes.
std::string wellFormed(const std::string& text) {
    std::string out;
    for (char32_t cp : decodeUtf8(text)) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            // U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Starts with one line, so "a\n\nb" gives "a", "" and "b", and empty text gives a single empty
// line. drawText skips empty lines but counts them in the block's height.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char ch : text) {
        if (ch == '\n') lines.emplace_back();
        else lines.back() += ch;
    }
    return lines;
}

// A texture of this painter's renderer, freed with the cached image while the painter lives.
struct SdlImage : DecodedImage {
    SdlImage(SDL_Texture* made, std::shared_ptr<bool> painterAlive) : texture(made), alive(std::move(painterAlive)) {}
    ~SdlImage() override {
        // The flag is shared with the painter and can outlive it. Once it is false the texture may
        // already be gone with its renderer, so it is left alone.
        if (texture && *alive) SDL_DestroyTexture(texture);
    }
    SDL_Texture* texture;
    int w = 0, h = 0;
    std::shared_ptr<bool> alive;
};
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, Size designSize, std::string fontFile)
    : renderer_(renderer), designSize_(designSize), fontFile_(std::move(fontFile)) {
    if (!TTF_WasInit()) TTF_Init();
}

// The order matters: an image released by forgetDecoded still finds *alive_ true and destroys its
// texture, while one released after the flag drops leaves that to the renderer. The renderer must
// therefore outlive the painter.
SdlPainter::~SdlPainter() {
    TextureCache::getInstance()->forgetDecoded(this);
    *alive_ = false;
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

void SdlPainter::beginFrame() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The axes scale separately: an output of 1920 by 1080 for a design of 960 by 640 gives 2 and
    // 1.6875. A design size of zero falls back to 1 instead of dividing by zero.
    scaleX_ = designSize_.width > 0 ? w / designSize_.width : 1.f;
    scaleY_ = designSize_.height > 0 ? h / designSize_.height : 1.f;
    outputH_ = static_cast<float>(h);
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

// Decoded once per cached image and kept with its texture, so an image the cache lets go is
// decoded afresh (from the file now found under its name) the next time it is drawn.
SDL_Texture* SdlPainter::texture(const std::string& path, int* w, int* h) {
    Texture2D* cached = TextureCache::getInstance()->addImage(path);
    if (!cached) return nullptr;
    if (auto* image = static_cast<SdlImage*>(cached->getDecoded(this))) {
        *w = image->w, *h = image->h;
        return image->texture;
    }
    // A name that failed once is not tried again by this painter, so a broken file is not loaded
    // and logged at every draw.
    if (failedImages_.count(path)) return nullptr;
    SDL_Surface* surface = IMG_Load(path.c_str());
    SDL_Texture* made = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    auto image = std::make_unique<SdlImage>(made, alive_);
    if (surface) image->w = surface->w, image->h = surface->h;
    SDL_FreeSurface(surface);
    if (!made) {
        failedImages_.insert(path);
        log("draw: cannot decode %s", path.c_str());
        return nullptr;
    }
    *w = image->w, *h = image->h;
    cached->setDecoded(this, std::move(image));
    return made;
}

void SdlPainter::drawQuad(const std::string& imagePath, const Rect& source, bool rotated, const Quad& where,
                          const Color4B& color, const BlendFunc& blend) {
    if (color.a == 0) return;
    int w = 1, h = 1;
    // An empty path means a plain coloured quad: tex stays null, and w and h of 1 keep the
    // divisions below valid.
    SDL_Texture* tex = imagePath.empty() ? nullptr : texture(imagePath, &w, &h);
    if (!imagePath.empty() && !tex) return;
    // Texture corners matching bottom-left, bottom-right, top-right, top-left of the picture.
    float u[4], v[4];
    // Image rows run downwards, so the source's smallest y is its top edge. In an image 256 wide,
    // a region at x 64 that is 32 wide spans 0.25 to 0.375.
    const float left = source.getMinX() / w, top = source.getMinY() / h;
    if (!rotated) {
        const float right = source.getMaxX() / w, bottom = source.getMaxY() / h;
        const float us[4] = {left, right, right, left}, vs[4] = {bottom, bottom, top, top};
        std::copy(us, us + 4, u), std::copy(vs, vs + 4, v);
    } else {
        // Stored turned a quarter clockwise: the region is h wide and w high in the image.
        const float right = (source.getMinX() + source.size.height) / w;
        const float bottom = (source.getMinY() + source.size.width) / h;
        // A picture 30 wide and 50 high covers 50 by 30 pixels here. Its bottom-left corner lies
        // at the region's top-left, and its top-left corner at the region's top-right.
        const float us[4] = {left, left, right, right}, vs[4] = {top, bottom, bottom, top};
        std::copy(us, us + 4, u), std::copy(vs, vs + 4, v);
    }
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = SDL_FPoint{toScreenX(where.corners[i].x), toScreenY(where.corners[i].y)};
        vertices[i].color = sdlColor(color);
        vertices[i].tex_coord = SDL_FPoint{u[i], v[i]};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    // SDL blends textured geometry by the texture's own mode and untextured geometry by the
    // renderer's draw mode. Both persist between calls, so the one in use is set each time.
    if (tex) SDL_SetTextureBlendMode(tex, blendMode(blend));
    else SDL_SetRenderDrawBlendMode(renderer_, blendMode(blend));
    SDL_RenderGeometry(renderer_, tex, vertices, 4, indices, 6);
}

void SdlPainter::fillTriangles(const std::vector<Vec2>& points, const Color4B& color) {
    if (color.a == 0 || points.size() < 3) return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(points.size());
    for (const Vec2& p : points)
        vertices.push_back(SDL_Vertex{SDL_FPoint{toScreenX(p.x), toScreenY(p.y)}, sdlColor(color), SDL_FPoint{0, 0}});
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The count is rounded down to whole triangles: 8 points draw two triangles from the first 6.
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size() / 3 * 3), nullptr, 0);
}

// Flipping y swaps the edges, so the design rectangle's largest y becomes the smallest screen y.
// Each entry is already cut to the one beneath it, so going back to the outer clip takes only a
// pop. An outer span of 0 to 100 and an inner one of 50 to 150 leave 50 to 100; disjoint ones
// leave size 0, for which applyClip hides everything.
void SdlPainter::pushClip(const Rect& designRect) {
    const float x0 = toScreenX(designRect.getMinX()), x1 = toScreenX(designRect.getMaxX());
    const float y0 = toScreenY(designRect.getMaxY()), y1 = toScreenY(designRect.getMinY());
    Rect screen(x0, y0, x1 - x0, y1 - y0);
    if (!clips_.empty()) {
        const Rect& outer = clips_.back();
        const float l = std::max(screen.getMinX(), outer.getMinX()), r = std::min(screen.getMaxX(), outer.getMaxX());
        const float t = std::max(screen.getMinY(), outer.getMinY()), b = std::min(screen.getMaxY(), outer.getMaxY());
        screen = Rect(l, t, std::max(0.f, r - l), std::max(0.f, b - t));
    }
    clips_.push_back(screen);
    applyClip();
}

void SdlPainter::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void SdlPainter::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    const SDL_Rect r{static_cast<int>(std::lround(c.getMinX())), static_cast<int>(std::lround(c.getMinY())),
                     static_cast<int>(std::lround(c.size.width)), static_cast<int>(std::lround(c.size.height))};
    if (r.w <= 0 || r.h <= 0) {
        // SDL takes an empty rectangle as "no clip"; a one-pixel clip off screen hides everything.
        const SDL_Rect nothing{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &nothing);
        return;
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

// A transparent layer of the output's size, made the drawing target with the clip kept.
SDL_Texture* SdlPainter::newLayer() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Texture* layer = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!layer) return nullptr;
    SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, layer);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Setting a render target can replace the clip rectangle, so the top of clips_ is applied
    // again.
    applyClip();
    return layer;
}

// Rows are packed without padding, so pixel (x, y) starts at (y * w + x) * 4 and one index names
// the same pixel in mask and content. The layer is left as the render target with clipping off;
// the caller has to restore both.
std::vector<uint8_t> SdlPainter::pixelsOf(SDL_Texture* layer, int w, int h) {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(w) * h * 4, 0);
    SDL_SetRenderTarget(renderer_, layer);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
    return pixels;
}

// False means that nothing was pushed and drawing goes on where it was, so the caller must not
// call endStencil for it: that would end an enclosing stencil. Stencils nest because the layer
// below may itself belong to another stencil.
bool SdlPainter::beginStencil() {
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    StencilLayers layers;
    layers.below = SDL_GetRenderTarget(renderer_);
    layers.mask = newLayer();
    if (!layers.mask) {
        SDL_SetRenderTarget(renderer_, layers.below);
        applyClip();
        return false;
    }
    stencils_.push_back(layers);
    return true;
}

void SdlPainter::beginStencilContent() {
    if (!stencils_.empty()) stencils_.back().content = newLayer();
}

// The content keeps its pixels where the mask lets it through, and is laid over what lay below
// with its colours un-premultiplied (drawing onto a transparent layer multiplied them by alpha).
void SdlPainter::endStencil(bool inverted, float alphaThreshold) {
    if (stencils_.empty()) return;
    const StencilLayers layers = stencils_.back();
    stencils_.pop_back();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const std::vector<uint8_t> mask = pixelsOf(layers.mask, w, h);
    std::vector<uint8_t> content = layers.content ? pixelsOf(layers.content, w, h) : std::vector<uint8_t>();
    // A threshold of 1 or more lets any drawn pixel of the stencil through.
    const int threshold = alphaThreshold >= 1.f ? 0 : static_cast<int>(std::max(0.f, alphaThreshold) * 255);
    for (std::size_t i = 0; i + 3 < content.size(); i += 4) {
        // A threshold of 0.5 becomes 127, so mask alpha 128 passes and 127 does not; inverted
        // swaps the two.
        const bool through = (mask[i + 3] > threshold) != inverted;
        const int a = through ? content[i + 3] : 0;
        content[i + 3] = static_cast<uint8_t>(a);
        // White drawn at alpha 128 is stored as 128, and 128 * 255 / 128 gives 255 back. The cap
        // at 255 covers a colour stored above its alpha, and the test of a avoids dividing by
        // zero.
        for (int k = 0; k < 3; ++k) content[i + k] = a ? static_cast<uint8_t>(std::min(255, content[i + k] * 255 / a)) : 0;
    }
    // The target goes back first, so that the result lands on the layer below and neither stencil
    // layer is still in use when destroyed.
    SDL_SetRenderTarget(renderer_, layers.below);
    applyClip();
    if (!content.empty()) {
        if (SDL_Texture* result = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h)) {
            SDL_UpdateTexture(result, nullptr, content.data(), w * 4);
            SDL_SetTextureBlendMode(result, SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(renderer_, result, nullptr, nullptr);
            SDL_DestroyTexture(result);
        }
    }
    SDL_DestroyTexture(layers.mask);
    if (layers.content) SDL_DestroyTexture(layers.content);
}

// Keeps one open font per pixel size until the painter is destroyed. A failed open stops later
// attempts at every size, while sizes already open keep working.
TTF_Font* SdlPainter::font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    if (fontFailed_) return nullptr;
    TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    if (!f) {
        fontFailed_ = true;
        log("draw: cannot open the font %s", fontFile_.c_str());
        return nullptr;
    }
    fonts_[pixelSize] = f;
    return f;
}

void SdlPainter::drawText(const TextRun& run) {
    if (run.utf8.empty() || run.color.a == 0) return;
    // Glyphs are made at output size rather than stretched afterwards: a fontSize of 20 at a
    // scaleY_ of 1.5 needs a 30-pixel font.
    const int pixelSize = std::max(4, static_cast<int>(std::lround(run.fontSize * scaleY_)));
    TTF_Font* f = font(pixelSize);
    if (!f) return;
    const std::vector<std::string> lines = linesOf(wellFormed(run.utf8));
    const float lineHeight = run.fontSize * 1.2f;
    const float blockHeight = lineHeight * lines.size();
    float top = run.box.height;  // in the label's space, y up
    // With a box 100 high and two lines at fontSize 20, blockHeight is 48, so the block starts at
    // 100 for top, 74 for centre and 48 for bottom alignment.
    if (run.vAlign == Label::TextVAlignment::CENTER) top = (run.box.height + blockHeight) / 2;
    if (run.vAlign == Label::TextVAlignment::BOTTOM) top = blockHeight;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        // Rendered in white because the vertex colour multiplies it, which brings in the label's
        // colour and opacity.
        SDL_Surface* surface = TTF_RenderUTF8_Blended(f, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) continue;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
        // Back to design units, since toScreenX and toScreenY scale the corners again.
        const float w = surface->w / scaleX_, h = surface->h / scaleY_;
        SDL_FreeSurface(surface);
        if (!tex) continue;
        float x = 0;
        if (run.hAlign == Label::TextHAlignment::CENTER) x = (run.box.width - w) / 2;
        if (run.hAlign == Label::TextHAlignment::RIGHT) x = run.box.width - w;
        // Centres the picture in its line: one 20 high in a line of 24 starts 2 below the line's
        // top.
        const float lineTop = top - lineHeight * i - (lineHeight - h) / 2;
        const Vec2 bl = run.toWorld.apply(Vec2(x, lineTop - h)), br = run.toWorld.apply(Vec2(x + w, lineTop - h));
        const Vec2 tr = run.toWorld.apply(Vec2(x + w, lineTop)), tl = run.toWorld.apply(Vec2(x, lineTop));
        const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        const Vec2 corners[4] = {bl, br, tr, tl};
        SDL_Vertex vertices[4];
        for (int k = 0; k < 4; ++k)
            vertices[k] = SDL_Vertex{SDL_FPoint{toScreenX(corners[k].x), toScreenY(corners[k].y)}, sdlColor(run.color), uv[k]};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, tex, vertices, 4, indices, 6);
        SDL_DestroyTexture(tex);
    }
}

}  // namespace engine
