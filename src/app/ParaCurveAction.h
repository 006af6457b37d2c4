#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class BezierTo;
}

// A raised arc from one point to another (a nest spreading to another cell).
class ParaCurveAction {
public:
    // A cubic Bezier movement from the node's current position to `to`; the first control point
    // is `from`, the second lies 200 above the middle of the two points, shifted by (25, 75).
    // Callers place the node at `from` first.
    static engine::BezierTo* actionWithDuration(const engine::Vec2& from, const engine::Vec2& to, float duration);
};
