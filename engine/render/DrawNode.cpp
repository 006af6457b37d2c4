/*
 * Records each draw call as a Command, in call order, for later replay. The draw methods go
 * through add, which fills the shape, points and main colour, and then set the fields particular
 * to their shape on the reference it returns. Fields that a shape does not use keep their
 * defaults.
 */
#include "engine/render/DrawNode.h"

namespace engine {

std::string DrawNode::describe() const {
    return Node::describe() + " commands=" + std::to_string(commands_.size());
}

// The reference leads into commands_, so it must be used before the next add, which may move the
// storage.
DrawNode::Command& DrawNode::add(Shape shape, std::vector<Vec2> points, const Color4F& color) {
    Command command;
    command.shape = shape;
    command.points = std::move(points);
    command.color = color;
    commands_.push_back(std::move(command));
    return commands_.back();
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    add(Shape::DOT, {position}, color).radius = radius;
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    add(Shape::SEGMENT, {from, to}, color).radius = radius;
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) { add(Shape::LINE, {from, to}, color); }

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // The two points are stored in the order given, so a reader of the command can't assume that
    // the first is the smaller.
    add(Shape::RECT, {origin, destination}, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    add(Shape::SOLID_RECT, {origin, destination}, color);
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    // Tested before the copy below, where a negative count would form an invalid range. The copy
    // lets the caller drop its array after the call.
    if (!vertices || count <= 0) return;
    Command& command = add(Shape::POLYGON, std::vector<Vec2>(vertices, vertices + count), fill);
    command.borderWidth = borderWidth;
    command.borderColor = border;
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                          const Color4F& color) {
    Command& command = add(Shape::CIRCLE, {center}, color);
    command.radius = radius;
    command.angle = angle;
    command.lineToCenter = drawLineToCenter;
    command.segments = segments;
}

}  // namespace engine
