#include "engine/actions/EaseActions.h"

#include <algorithm>
#include <cmath>


namespace engine {

bool EaseRateAction::init(ActionInterval* action, float rate) {
    if (!action || !(rate > 0.f)) return false;
    inner_ = action;
    inner_->retain();
    rate_ = rate;
    return initWithDuration(action->getDuration());
}

EaseRateAction::~EaseRateAction() {
    if (inner_) inner_->release();
}

void EaseRateAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fed_ = 0.0;
    inner_->startWithTarget(target);
}

// The inner action is stepped by the growth of eased time, so it keeps its own step logic
// (sequences and callbacks inside an ease still fire in order).
void EaseRateAction::step(float dt) {
    elapsed_ += dt;
    const bool end = ActionInterval::isDone();
    const double progress = end ? 1.0 : std::clamp(elapsed_ / duration_, 0.0, 1.0);
    const double eased = ease(progress) * duration_;
    inner_->step(static_cast<float>(eased - fed_));
    fed_ = eased;
}

void EaseRateAction::stop() {
    if (target_) inner_->stop();
    ActionInterval::stop();
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return createAndInit<EaseIn>(action, rate); }

EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }

double EaseIn::ease(double t) const { return std::pow(t, static_cast<double>(rate_)); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return createAndInit<EaseOut>(action, rate); }

EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }

double EaseOut::ease(double t) const { return std::pow(t, 1.0 / rate_); }

}  // namespace engine
