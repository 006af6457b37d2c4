#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"

// Helpers shared by the action implementations; not part of the actions' interface.
namespace engine::actionsupport {

// Written so that t = 1 gives `to` exactly: a chain of "to" actions lands on its targets.
inline float lerp(float from, float to, float t) { return from * (1.f - t) + to * t; }

inline Vec2 lerp(const Vec2& from, const Vec2& to, float t) { return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)}; }

inline uint8_t lerp(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(lerp(static_cast<float>(from), static_cast<float>(to), t)));
}

// True once a clock in seconds has reached `end`, within the margin that all actions share.
inline bool hasReached(double elapsed, double end) { return elapsed + ActionInterval::kTimeMargin >= end; }

// Steps a child action that a composite drives. The child's clock is a sum of float steps and
// may trail the composite's double clock by a rounding error; on the step where the composite
// knows the child's end is reached, the margin is added so that both agree the child is done.
inline void stepChild(Action* child, double dt, bool endReached) {
    child->step(static_cast<float>(endReached ? dt + ActionInterval::kTimeMargin : dt));
}

}  // namespace engine::actionsupport
