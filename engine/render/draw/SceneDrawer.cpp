/*
 * Walks a node tree depth first and draws it through the Painter, back to front. On the way down
 * it gathers the transform to design space and the opacity, while a node's colour is its own and
 * is not passed on to children. A stencil or a clip is opened around a node together with its
 * children and closed before the walk goes on to the next sibling. What a node itself shows is
 * chosen by its type in drawNode and drawn with a NodePainter.
 */
#include "engine/render/draw/SceneDrawer.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/draw/NodePainter.h"
#include "engine/render/draw/Painter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

namespace engine {

namespace {
// Needs at least one point, since it starts from the first. stencilArea checks for that and
// worldRect passes four.
Rect boundsOf(const std::vector<Vec2>& points) {
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Vec2& p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The stencil's area in its own space: its drawn shapes, else its content.
Rect stencilArea(Node* stencil) {
    if (auto* shapes = dynamic_cast<DrawNode*>(stencil)) {
        std::vector<Vec2> points;
        // Widened by the radius on all sides, because a dot or circle has just its centre as a
        // point: centre (5,5) with radius 3 gives 2..8 both ways.
        for (const DrawNode::Command& c : shapes->getCommands())
            for (const Vec2& p : c.points) points.emplace_back(p.x - c.radius, p.y - c.radius), points.emplace_back(p.x + c.radius, p.y + c.radius);
        if (!points.empty()) return boundsOf(points);
    }
    return Rect(0, 0, stencil->getContentSize().width, stencil->getContentSize().height);
}

// A clip is an upright rectangle, so a turned area is widened to the box around its four corners:
// a square of side 10 turned by 45 degrees gives a clip about 14.1 wide.
Rect worldRect(const AffineTransform& toWorld, const Rect& r) {
    return boundsOf({toWorld.apply(Vec2(r.getMinX(), r.getMinY())), toWorld.apply(Vec2(r.getMaxX(), r.getMinY())),
                     toWorld.apply(Vec2(r.getMaxX(), r.getMaxY())), toWorld.apply(Vec2(r.getMinX(), r.getMaxY()))});
}
}  // namespace

void SceneDrawer::draw(Node* root) {
    if (root) visit(root, AffineTransform::IDENTITY, 1.f);
}

void SceneDrawer::visit(Node* node, const AffineTransform& parentToWorld, float parentOpacity) {
    // Returning here hides the whole subtree, since children are reached through their parent.
    if (!node->isVisible()) return;
    const AffineTransform toWorld = parentToWorld.concat(node->getNodeToParentTransform());
    // Opacities multiply down the tree: 128 inside 128 gives about 0.252, which drawNode turns
    // into an alpha of 64.
    const float opacity = parentOpacity * node->getOpacity() / 255.f;
    auto* clipping = dynamic_cast<ClippingNode*>(node);
    Node* stencil = clipping ? clipping->getStencil() : nullptr;
    // beginStencil is asked only when there is a stencil. If it answers false no layer was opened,
    // and the code below falls back to a rectangular clip.
    if (stencil && painter_.beginStencil()) {
        // The mask is drawn at full opacity, apart from the stencil's own, so that fading the
        // clipping node does not push the mask's alpha below the threshold. It sits in the
        // clipping node's space, like a child.
        visit(stencil, toWorld, 1.f);
        painter_.beginStencilContent();
        drawWithChildren(node, toWorld, opacity);
        painter_.endStencil(clipping->isInverted(), clipping->getAlphaThreshold());
        // Leaves before pushClipOf, which would clip the same node a second time.
        return;
    }
    const bool clipped = pushClipOf(node, toWorld);
    drawWithChildren(node, toWorld, opacity);
    // Popped only if pushed, or the clip of an enclosing node would be lost.
    if (clipped) painter_.popClip();
}

// Children behind the node, then the node, then the rest. This relies on the list being in
// ascending z order, as the first loop stops at the first child that is not negative: with -2, -1,
// 0, 3 the node is drawn after the second child.
void SceneDrawer::drawWithChildren(Node* node, const AffineTransform& toWorld, float opacity) {
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(children[i], toWorld, opacity);
    drawNode(node, toWorld, opacity);
    for (; i < children.size(); ++i) visit(children[i], toWorld, opacity);
}

// Where the surface cannot draw a stencil, a clipping node clips to its stencil's bounds.
bool SceneDrawer::pushClipOf(Node* node, const AffineTransform& toWorld) {
    if (auto* clipping = dynamic_cast<ClippingNode*>(node)) {
        Node* stencil = clipping->getStencil();
        // Inverted stencils show nearly everything; drawing all of it is the closer picture.
        if (!stencil || clipping->isInverted()) return false;
        // stencilArea answers in the stencil's own space, so the stencil's transform has to be
        // joined to the node's first.
        painter_.pushClip(worldRect(toWorld.concat(stencil->getNodeToParentTransform()), stencilArea(stencil)));
        return true;
    }
    if (auto* layout = dynamic_cast<ui::Layout*>(node); layout && layout->isClippingEnabled()) {
        painter_.pushClip(worldRect(toWorld, Rect(0, 0, node->getContentSize().width, node->getContentSize().height)));
        return true;
    }
    return false;
}

// The first cast that succeeds decides, so a type deriving from another one in this chain has to
// be tested before it. A node of no listed type draws nothing itself, but its children are still
// visited.
void SceneDrawer::drawNode(Node* node, const AffineTransform& toWorld, float opacity) {
    const Color3B& c = node->getColor();
    const Color4B color(c.r, c.g, c.b, static_cast<uint8_t>(std::clamp(opacity * 255.f, 0.f, 255.f)));
    NodePainter paint(painter_, toWorld, color, node->getBlendFunc());
    const Size& size = node->getContentSize();
    const Rect box(0, 0, size.width, size.height);
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        // A sprite that holds a frame looks its name up among the sheet frames first, any other
        // among the files first.
        paint.picture(sprite->getPictureName(), sprite->getSpriteFrame() != nullptr, box, sprite->isFlippedX(),
                      sprite->isFlippedY());
    } else if (auto* nine = dynamic_cast<Scale9Sprite*>(node)) {
        paint.picture(nine->getPictureName(), true, box, false, false, nine->getCapInsets());
    } else if (dynamic_cast<LayerColor*>(node)) {
        paint.solid(box);
    } else if (auto* shapes = dynamic_cast<DrawNode*>(node)) {
        paint.shapes(*shapes);
    } else if (auto* label = dynamic_cast<Label*>(node)) {
        paint.label(*label);
    } else if (auto* button = dynamic_cast<ui::Button*>(node)) {
        paint.picture(button->getCurrentPictureName(), true, box);
        // Drawn after the picture so that it lies on top, in the title's own colour; from the
        // button it takes just the alpha, not the tint.
        if (!button->getTitleText().empty()) {
            const Color3B& t = button->getTitleColor();
            TextRun run{button->getTitleText(), button->getTitleFontSize(), Color4B(t.r, t.g, t.b, color.a), toWorld,
                        size, Label::TextHAlignment::CENTER, Label::TextVAlignment::CENTER};
            painter_.drawText(run);
        }
    } else if (auto* image = dynamic_cast<ui::ImageView*>(node)) {
        paint.picture(image->getTextureName(), true, box);
    } else if (auto* bar = dynamic_cast<ui::LoadingBar*>(node)) {
        // Percent becomes a fraction, which partOfPicture clamps to 0..1.
        paint.partOfPicture(bar->getTextureName(), true, size, bar->getPercent() / 100.f,
                            bar->getDirection() == ui::LoadingBar::Direction::RIGHT);
    } else if (auto* check = dynamic_cast<ui::CheckBox*>(node)) {
        paint.picture(check->getBackGroundTextureName(), true, box);
        if (check->isSelected()) paint.picture(check->getFrontCrossTextureName(), true, box);
    } else if (auto* layout = dynamic_cast<ui::Layout*>(node)) {
        if (layout->getBackGroundColorType() == ui::Layout::BackGroundColorType::SOLID) {
            const Color3B& b = layout->getBackGroundColor();
            // A second painter, because the fill has its own colour and blending. Its alpha joins
            // both opacities: 128 with a background opacity of 100 gives 128 * 100 / 255 = 50.
            NodePainter(painter_, toWorld, Color4B(b.r, b.g, b.b, static_cast<uint8_t>(color.a * layout->getBackGroundColorOpacity() / 255)),
                        BlendFunc::ALPHA_NON_PREMULTIPLIED)
                .solid(box);
        }
        // Over the colour fill; an empty name finds no picture and draws nothing.
        paint.picture(layout->getBackGroundImageName(), true, box);
    } else if (auto* text = dynamic_cast<ui::Text*>(node)) {
        // The inner label is painted with the widget's transform, colour and blending in place of
        // its own, and so are those of the two types below.
        if (text->getVirtualRenderer()) paint.label(*text->getVirtualRenderer());
    } else if (auto* atlas = dynamic_cast<ui::TextAtlas*>(node)) {
        if (atlas->getVirtualRenderer()) paint.label(*atlas->getVirtualRenderer());
    } else if (auto* bitmap = dynamic_cast<ui::TextBMFont*>(node)) {
        if (bitmap->getVirtualRenderer()) paint.label(*bitmap->getVirtualRenderer());
    }
}

}  // namespace engine
