/*
 * Does its work in a single update call and ignores the progress passed to it. The two function
 * actions refuse an empty function in init, so update can call it without a test. All but CallFunc
 * need a target and do nothing without one.
 */
#include "engine/actions/InstantActions.h"

#include <utility>

#include "engine/core/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAndInit<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    // Tests the member, since the parameter has been moved from and its state is unspecified.
    return static_cast<bool>(function_);
}

CallFunc* CallFunc::clone() const { return create(function_); }

void CallFunc::update(float) { function_(); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createAndInit<CallFuncN>(std::move(function));
}

bool CallFuncN::init(std::function<void(Node*)> function) {
    function_ = std::move(function);
    return static_cast<bool>(function_);
}

CallFuncN* CallFuncN::clone() const { return create(function_); }

void CallFuncN::update(float) {
    // Nothing comes after the call, because the function may stop this action and so clear
    // target_.
    if (target_) function_(target_);
}

RemoveSelf* RemoveSelf::clone() const { return create(); }

// Removal stops this action (target_ becomes null) through the target's cleanup.
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(true);
}

Show* Show::clone() const { return create(); }

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::clone() const { return create(); }

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Place* Place::create(const Vec2& position) { return createAndInit<Place>(position); }

bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}

Place* Place::clone() const { return create(position_); }

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

}  // namespace engine
