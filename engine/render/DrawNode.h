#pragma once

#include <vector>

#include "engine/core/Node.h"

namespace engine {

// Collects drawing commands; headless nothing is drawn, the desktop host can replay them.
class DrawNode : public Node {
public:
    enum class Shape { DOT, SEGMENT, LINE, RECT, SOLID_RECT, POLYGON, CIRCLE };
    struct Command {
        Shape shape;
        std::vector<Vec2> points;  // dot and circle: the centre; polygon: its vertices
        float radius = 0.f;        // dot, segment, circle
        float borderWidth = 0.f;   // polygon
        float angle = 0.f;         // circle, degrees
        unsigned int segments = 0; // circle
        bool lineToCenter = false;
        Color4F color;             // the line or fill colour
        Color4F borderColor;       // polygon
    };

    ENGINE_CREATE_FUNC(DrawNode)
    const char* typeName() const override { return "DrawNode"; }
    std::string describe() const override;

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // No vertices (null or a count below 1) draw nothing.
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth, const Color4F& border);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                    const Color4F& color);
    void clear() { commands_.clear(); }

    std::size_t getCommandCount() const { return commands_.size(); }
    const std::vector<Command>& getCommands() const { return commands_; }

private:
    Command& add(Shape shape, std::vector<Vec2> points, const Color4F& color);

    std::vector<Command> commands_;
};

}  // namespace engine
