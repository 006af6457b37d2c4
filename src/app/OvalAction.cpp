/*
 * Moves a node along an ellipse by computing its position afresh from the progress t, so no error
 * adds up from frame to frame. pathOffset() gives the point on the unturned ellipse; update()
 * takes the drawing order from it, then turns it and adds the centre.
 */
#include "app/OvalAction.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

OvalAction* OvalAction::actionWithDuration(float duration, const _OvalConfig& config) {
    return engine::createAndInit<OvalAction>(duration, config);
}

bool OvalAction::init(float duration, const _OvalConfig& config) {
    if (!engine::ActionInterval::initWithDuration(duration)) return false;
    config_ = config;
    return true;
}

// The z-order base and the rotation come from setters, not from the factory, so they have to be
// copied separately.
OvalAction* OvalAction::clone() const {
    OvalAction* copy = actionWithDuration(getDuration(), config_);
    if (!copy) return nullptr;
    copy->zOrderBase_ = zOrderBase_;
    copy->rotation_ = rotation_;
    return copy;
}

engine::Vec2 OvalAction::pathOffset(float t) const {
    const double theta = 2.0 * M_PI * t;
    const double a = config_.aLength;
    const double c = config_.cLength;
    // With c beyond a there is no real semi-axis along y; the path flattens to a line instead
    // of turning into NaN positions.
    const double b = std::sqrt(std::max(0.0, a * a - c * c));
    // With a = 5 and c = 3, b is 4: t = 0 gives (-5, 0), t = 0.25 gives (0, 4) and t = 0.75 gives
    // (0, -4).
    return engine::Vec2(static_cast<float>(-a * std::cos(theta)), static_cast<float>(b * std::sin(theta)));
}

void OvalAction::update(float t) {
    if (!target_) return;
    const engine::Vec2 offset = pathOffset(t);
    // Uses the offset before the rotation, so front and back are halves of the ellipse itself,
    // however it is turned.
    target_->setLocalZOrder(offset.y > 0 ? zOrderBase_ - 1 : zOrderBase_);
    const double cosR = std::cos(rotation_);
    const double sinR = std::sin(rotation_);
    const engine::Vec2& centre = config_.centerPosition;
    target_->setPosition(engine::Vec2(static_cast<float>(centre.x + offset.x * cosR - offset.y * sinR),
                                      static_cast<float>(centre.y + offset.x * sinR + offset.y * cosR)));
}
