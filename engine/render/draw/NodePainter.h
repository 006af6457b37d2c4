#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/draw/Painter.h"

namespace engine {

class DrawNode;
class Label;
class Painter;

// The drawing of one node's own content, shared by the node kinds that show the same things.
class NodePainter {
public:
    NodePainter(Painter& painter, const AffineTransform& toWorld, const Color4B& color, const BlendFunc& blend)
        : painter_(painter), toWorld_(toWorld), color_(color), blend_(blend) {}

    // A picture by name stretched over `box` (node space); its cap insets kept when they are set.
    void picture(const std::string& name, bool preferFrame, const Rect& box, bool flipX = false, bool flipY = false,
                 const Rect& capInsets = Rect());
    // The left `fraction` (or right, when fromRight) of a picture, for bars.
    void partOfPicture(const std::string& name, bool preferFrame, const Size& size, float fraction, bool fromRight);
    void solid(const Rect& box);
    void shapes(const DrawNode& node);
    void label(const Label& label);

private:
    Quad quadOf(const Rect& box) const;
    void bitmapFontText(const Label& label);
    void charMapText(const Label& label);
    void polygon(const std::vector<Vec2>& points, const Color4B& color);
    void segment(const Vec2& from, const Vec2& to, float radius, const Color4B& color);

    Painter& painter_;
    AffineTransform toWorld_;
    Color4B color_;
    BlendFunc blend_;
};

}  // namespace engine
