/*
 * Turns the dt of each frame into the 0 to 1 progress handed to update(t): an interval action
 * divides its elapsed time by its duration, an instant one goes to 1 in a single step. Starting an
 * action resets that progress, so the same object can run again.
 */
#include "engine/core/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.f, duration);
    elapsed_ = 0.0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // A zero duration would divide by zero, so such an action completes on its first step,
    // whatever dt is.
    const double progress = duration_ > 0 ? elapsed_ / duration_ : 1.0;
    // An action that counts as done gets exactly 1, so it ends on its end value: with a duration
    // of 0.5 and 0.4999995 elapsed the quotient is 0.999999, yet update receives 1.
    update(static_cast<float>(isDone() ? 1.0 : std::clamp(progress, 0.0, 1.0)));
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeMargin >= duration_; }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1.f);
}

}  // namespace engine
