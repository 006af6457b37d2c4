#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/Geometry.h"

// Interpolation shared by the action implementations; not part of the actions' interface.
namespace engine::actionlerp {

// Written so that t = 1 gives `to` exactly: a chain of "to" actions lands on its targets.
inline float lerp(float from, float to, float t) { return from * (1.f - t) + to * t; }

inline Vec2 lerp(const Vec2& from, const Vec2& to, float t) { return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)}; }

inline uint8_t lerp(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(lerp(static_cast<float>(from), static_cast<float>(to), t)));
}

}  // namespace engine::actionlerp
