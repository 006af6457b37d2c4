/*
 * Scales and turns a node over time. startWithTarget reads the node's present scale or rotation
 * and settles the end value, and update sets the value between the two for the progress t. The
 * parameters given at creation are never changed by a run, so an action can be restarted or cloned
 * from them. ScaleBy and RotateTo differ from their base classes only in how they work out the
 * end.
 */
#include "engine/actions/TransformActions.h"

#include "engine/actions/Lerp.h"
#include "engine/core/Node.h"

namespace engine {

using actionlerp::lerp;

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAndInit<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    paramX_ = scaleX;
    paramY_ = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return create(duration_, paramX_, paramY_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    endX_ = paramX_;
    endY_ = paramY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAndInit<ScaleBy>(duration, factorX, factorY);
}

ScaleBy* ScaleBy::clone() const { return create(duration_, paramX_, paramY_); }

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Relative to the scale at this start: from 2, a factor of 1.5 ends at 3, and a second run
    // ends at 4.5.
    endX_ = startX_ * paramX_;
    endY_ = startY_ * paramY_;
}

RotateBy* RotateBy::create(float duration, float degrees) { return createAndInit<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
    param_ = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return create(duration_, param_); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // Not wrapped to one turn, so 720 degrees makes two full turns.
    end_ = start_ + param_;
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(lerp(start_, end_, t));
}

RotateTo* RotateTo::create(float duration, float degrees) { return createAndInit<RotateTo>(duration, degrees); }

RotateTo* RotateTo::clone() const { return create(duration_, param_); }

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // The angles are blended as plain numbers, not by the shorter way round: from 350 to 10 the
    // node turns back through 340 degrees.
    end_ = param_;
}

}  // namespace engine
