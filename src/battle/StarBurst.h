#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

// Three small stars ("xingxing.png" of the particle folder) leave `from` on `parent`, each at a
// random size towards a random point of the circle of `radius` around it, fading out after 1 s.
// The draws come from the game's shared generator.
void burstStars(engine::Node* parent, const engine::Vec2& from, float radius, int zOrder, const engine::Color3B& tint);
