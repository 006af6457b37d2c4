/*
 * Builds the timed actions and effects of the board pieces; apart from what an action or node
 * carries, nothing is kept between calls. Frame animations name each picture by filling a number
 * into a pattern, then run beside a delay that fixes their length. The score label hangs on the
 * caller's parent and removes itself, while the ellipse flight works out its target's place afresh
 * from the progress it is given.
 */
#include "battle/PieceAnimations.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/PathConfig.h"
#include "app/ToolFunc.h"
#include "engine/actions/Actions.h"
#include "engine/core/Node.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/Label.h"

namespace PieceAnimations {

// A pattern without the slot comes back unchanged, so frames would then look up one and the same
// picture each time.
std::string fillNumber(const std::string& pattern, int number) {
    std::string filled = pattern;
    const std::size_t slot = filled.find("%d");
    if (slot != std::string::npos) filled.replace(slot, 2, std::to_string(number));
    return filled;
}

engine::ActionInterval* frames(const std::string& pattern, int count, float duration) {
    engine::DelayTime* wholeTime = engine::DelayTime::create(duration);
    // Frame counts come from the tables; no animation has more frames than this.
    constexpr int kMaxFrames = 256;
    // A count of zero must not reach the division below; the piece simply waits.
    if (count <= 0 || duration <= 0) return wholeTime;
    count = std::min(count, kMaxFrames);
    std::vector<engine::SpriteFrame*> found;
    for (int i = 0; i < count; ++i) {
        engine::SpriteFrame* frame = ToolFunc::getSpriteFrameFromLoadedPlist(fillNumber(pattern, i));
        if (frame) found.push_back(frame);
    }
    if (found.empty()) return wholeTime;
    // Divides by the count asked for, not the frames found: with 8 of 10 pictures in 1 s, each
    // still lasts 0.1 s and the delay covers the remaining 0.2 s.
    engine::Animation* animation =
        engine::Animation::createWithSpriteFrames(found, duration / static_cast<float>(count));
    engine::Animate* animate = engine::Animate::create(animation);
    if (!animate) return wholeTime;
    return engine::Spawn::createWithTwoActions(animate, wholeTime);
}

engine::ActionInterval* bounce() {
    // The times must add up to kBounceTime.
    return engine::Sequence::create({engine::MoveBy::create(0.04f, engine::Vec2(0, -6)),
                                     engine::MoveBy::create(0.04f, engine::Vec2(0, 3.007f)),
                                     engine::MoveBy::create(0.02f, engine::Vec2(0, -0.007f))});
}

void showScoreNum(int score, const engine::Vec2& from, const engine::Vec2& to, engine::Node* parent) {
    if (!parent) return;
    engine::Label* number = engine::Label::createWithCharMap(PathConfig::RES_COMMON + "scoreNum.png", 21, 26, '0');
    if (!number) return;
    number->setString(std::to_string(score));
    number->setPosition(from);
    number->runAction(
        engine::Sequence::createWithTwoActions(engine::MoveTo::create(0.5f, to), engine::RemoveSelf::create()));
    parent->addChild(number, 10);
}

EllipseFlight* EllipseFlight::create(float duration, const engine::Vec2& centre, float a, float b, float radians,
                                     int zBase) {
    EllipseFlight* flight = new EllipseFlight();
    flight->initWithDuration(duration);
    flight->centre_ = centre;
    flight->a_ = a;
    flight->b_ = b;
    flight->radians_ = radians;
    flight->zBase_ = zBase;
    flight->autorelease();
    return flight;
}

EllipseFlight* EllipseFlight::clone() const { return create(getDuration(), centre_, a_, b_, radians_, zBase_); }

// Before the turn, t = 0 gives (-a, 0), 0.25 gives (0, b) and 0.5 gives (a, 0).
void EllipseFlight::update(float t) {
    if (!target_) return;
    const double theta = 2.0 * M_PI * t;
    const double x = -a_ * std::cos(theta);
    const double y = b_ * std::sin(theta);
    // Tested before the turn, so the half drawn behind tilts with the ellipse.
    target_->setLocalZOrder(y > 0 ? zBase_ - 1 : zBase_);
    const double c = std::cos(radians_), s = std::sin(radians_);
    target_->setPosition(
        engine::Vec2(static_cast<float>(centre_.x + x * c - y * s), static_cast<float>(centre_.y + x * s + y * c)));
}

}  // namespace PieceAnimations
