/*
 * Moves a node along a line, in hops or along a curve. startWithTarget reads the node's position
 * once and fixes the path from it; update then sets a position computed from the path and the
 * progress t. Other changes to the position during the action are therefore overwritten, and two
 * moves on one node do not add up. The "To" classes reuse their "By" class and replace only the
 * path's end points.
 */
#include "engine/actions/MoveActions.h"

#include <cmath>

#include "engine/actions/Lerp.h"
#include "engine/core/Node.h"

namespace engine {

using actionlerp::lerp;

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createAndInit<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    // Worked out anew at each start, so a repeated move goes on from where it got to: an offset of
    // 10 run three times from 0 ends at 30.
    end_ = start_ + delta_;
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(lerp(start_, end_, t));
}

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createAndInit<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position) {
    position_ = position;
    // The offset has no effect on the path, because startWithTarget replaces the end computed from
    // it.
    return MoveBy::init(duration, Vec2());
}

MoveTo* MoveTo::clone() const { return create(duration_, position_); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Must follow the base call, which sets end_ itself.
    end_ = position_;
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAndInit<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    jumps_ = jumps < 0 ? 0 : jumps;
    return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    end_ = start_ + delta_;
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Each hop is a parabola over its share of the time, at `height` halfway through it.
    const float hop = std::fmod(t * static_cast<float>(jumps_), 1.f);
    // The factor 4 makes the peak equal to height_, as hop * (1 - hop) is at most 0.25. With two
    // jumps of height 100, t = 0.125 gives hop 0.25 and lift 75, t = 0.25 gives the full 100, and
    // t = 0.5 is back on the line. With no jumps the lift stays 0.
    const float lift = height_ * 4.f * hop * (1.f - hop);
    target_->setPosition(lerp(start_, end_, t) + Vec2(0.f, lift));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAndInit<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    position_ = position;
    return JumpBy::init(duration, Vec2(), height, jumps);
}

JumpTo* JumpTo::clone() const { return create(duration_, position_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    end_ = position_;
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAndInit<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const { return create(duration_, config_); }

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    // Kept apart from config_, so that a restart or a clone begins with the plain offsets and not
    // with shifted ones.
    curve_ = {start_ + config_.controlPoint1, start_ + config_.controlPoint2, start_ + config_.endPosition};
}

void BezierBy::update(float t) {
    if (!target_) return;
    const float u = 1.f - t;
    // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. At t = 1 only the
    // end position counts.
    target_->setPosition(start_ * (u * u * u) + curve_.controlPoint1 * (3.f * u * u * t) +
                         curve_.controlPoint2 * (3.f * u * t * t) + curve_.endPosition * (t * t * t));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAndInit<BezierTo>(duration, config);
}

BezierTo* BezierTo::clone() const { return create(duration_, config_); }

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    curve_ = config_;
}

}  // namespace engine
