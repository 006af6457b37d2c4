#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Label.h"

namespace engine {

// Four corners in design space (origin bottom-left): bottom-left, bottom-right, top-right, top-left.
struct Quad {
    Vec2 corners[4];
};

// A run of text laid out in a box; the box lies in the label's own space, mapped by toWorld.
struct TextRun {
    std::string utf8;
    float fontSize = 0.f;
    Color4B color;
    AffineTransform toWorld;
    Size box;
    Label::TextHAlignment hAlign = Label::TextHAlignment::LEFT;
    Label::TextVAlignment vAlign = Label::TextVAlignment::TOP;
};

// The one surface the scene is drawn on. The scene walker speaks only this, so a phone's surface,
// the desktop window and the offscreen canvas are interchangeable behind it.
class Painter {
public:
    virtual ~Painter() = default;
    // `source` is in image pixels from the image's top-left; a rotated source lies turned a quarter
    // clockwise in the image, as sheets store it. An empty image path fills with the colour.
    virtual void drawQuad(const std::string& imagePath, const Rect& source, bool rotated, const Quad& where,
                          const Color4B& color, const BlendFunc& blend) = 0;
    // Triples of points in design space.
    virtual void fillTriangles(const std::vector<Vec2>& points, const Color4B& color) = 0;
    // Nested clips intersect.
    virtual void pushClip(const Rect& designRect) = 0;
    virtual void popClip() = 0;
    // A stencil: what is drawn after beginStencil forms the mask, what is drawn after
    // beginStencilContent shows only where the mask's alpha is above the threshold (an inverted
    // stencil: only where it is not), once endStencil puts it over what lay below. False from
    // beginStencil when the surface cannot draw into layers; then nothing of it is called.
    virtual bool beginStencil() = 0;
    virtual void beginStencilContent() = 0;
    virtual void endStencil(bool inverted, float alphaThreshold) = 0;
    virtual void drawText(const TextRun& run) = 0;
};

}  // namespace engine
