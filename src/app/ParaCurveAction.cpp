/*
 * Builds the arc as a single cubic Bezier action that the caller runs on the node.
 */
#include "app/ParaCurveAction.h"

#include "engine/actions/MoveActions.h"

engine::BezierTo* ParaCurveAction::actionWithDuration(const engine::Vec2& from, const engine::Vec2& to,
                                                      float duration) {
    engine::BezierConfig config;
    config.controlPoint1 = from;
    // From (0, 0) to (100, 0) this gives (75, 275).
    config.controlPoint2 = engine::Vec2((from.x + to.x + 50) / 2, (from.y + to.y + 150) / 2 + 200);
    config.endPosition = to;
    return engine::BezierTo::create(duration, config);
}
