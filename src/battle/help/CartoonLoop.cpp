/*
 * Collects timed actions into one sequence and repeats it forever on a node. Each call goes
 * through at, which fills the gap since cursor_, the end of the last step, so calls must come in
 * time order; runOn comes last and pads the rest.
 */
#include "battle/help/CartoonLoop.h"

#include "engine/actions/Actions.h"
#include "engine/core/Node.h"

CartoonLoop& CartoonLoop::at(float at, engine::FiniteTimeAction* action) {
    // On a fresh loop, moveTo(0.5, 1) adds a 0.5 s wait and a 0.5 s move, leaving cursor_ at 1. A
    // start before cursor_ adds no wait, so that action runs late.
    if (at > cursor_) {
        steps_.push_back(engine::DelayTime::create(at - cursor_));
        cursor_ = at;
    }
    steps_.push_back(action);
    cursor_ += action->getDuration();
    return *this;
}

CartoonLoop& CartoonLoop::moveTo(float from, float to, const engine::Vec2& place) {
    return at(from, engine::MoveTo::create(to - from, place));
}

CartoonLoop& CartoonLoop::fadeTo(float from, float to, uint8_t opacity) {
    return at(from, engine::FadeTo::create(to - from, opacity));
}

CartoonLoop& CartoonLoop::scaleTo(float from, float to, float scale) {
    return at(from, engine::ScaleTo::create(to - from, scale));
}

CartoonLoop& CartoonLoop::turn(float from, float to, float degrees) {
    return at(from, engine::RotateBy::create(to - from, degrees));
}

CartoonLoop& CartoonLoop::show(float at, uint8_t opacity) {
    // The parameter hides the method of the same name, hence this->.
    this->at(at, engine::Show::create());
    return this->at(at, engine::FadeTo::create(0, opacity));
}

CartoonLoop& CartoonLoop::hide(float at) { return this->at(at, engine::Hide::create()); }

CartoonLoop& CartoonLoop::place(float at, const engine::Vec2& place) { return this->at(at, engine::Place::create(place)); }

CartoonLoop& CartoonLoop::tap(float at) { return turn(at, at + 0.1f, 10).turn(at + 0.1f, at + 0.2f, -10); }

void CartoonLoop::runOn(engine::Node* node) {
    if (!node) return;
    if (cursor_ < length_) steps_.push_back(engine::DelayTime::create(length_ - cursor_));
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(steps_)));
}
