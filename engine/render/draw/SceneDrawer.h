#pragma once

#include "engine/core/Geometry.h"

namespace engine {

class Node;
class Painter;

// Draws a scene graph in its drawing order (children below zero, the node, the other children),
// each node with its world transform, its colour and its opacity times its ancestors' opacity.
// Hidden nodes hide their subtrees. Widgets are drawn from the pictures and labels they hold.
class SceneDrawer {
public:
    explicit SceneDrawer(Painter& painter) : painter_(painter) {}
    void draw(Node* root);

private:
    void visit(Node* node, const AffineTransform& parentToWorld, float parentOpacity);
    void drawWithChildren(Node* node, const AffineTransform& toWorld, float opacity);
    // True when a clip was pushed.
    bool pushClipOf(Node* node, const AffineTransform& toWorld);
    void drawNode(Node* node, const AffineTransform& toWorld, float opacity);

    Painter& painter_;
};

}  // namespace engine
