/*
 * Combines actions into larger ones that run them in a row, side by side or over and over. A
 * composite holds a reference on its children from init until its destructor, and it starts, steps
 * and stops them itself, asking a child's isDone when to move on. Sequence and the repeats pass
 * the time left when a child ends in mid-frame to whatever runs next. A child may stop the whole
 * composite from inside its own step, so each step loop checks target_ before going on.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>

namespace engine {

namespace {

using ActionList = std::vector<FiniteTimeAction*>;

// Takes a reference on every action of a list without nulls; false (taking nothing) otherwise.
bool retainAll(const ActionList& actions) {
    if (std::find(actions.begin(), actions.end(), nullptr) != actions.end()) return false;
    for (auto* action : actions) action->retain();
    return true;
}

void releaseAll(const ActionList& actions) {
    for (auto* action : actions) action->release();
}

// Copies the children as well, because a child keeps its own target and progress and cannot serve
// two composites at once.
ActionList cloneAll(const ActionList& actions) {
    ActionList clones;
    clones.reserve(actions.size());
    for (const auto* action : actions) clones.push_back(action->clone());
    return clones;
}

}  // namespace

DelayTime* DelayTime::create(float duration) { return createAndInit<DelayTime>(duration); }

DelayTime* DelayTime::clone() const { return create(duration_); }

// --- Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return createAndInit<Sequence>(actions); }

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    if (!retainAll(actions)) return false;
    // Set only once retainAll has succeeded, so the destructor of a refused sequence finds an
    // empty list and releases nothing.
    actions_ = actions;
    double end = 0.0;
    for (const auto* action : actions_) {
        end += action->getDuration();
        ends_.push_back(end);
    }
    return initWithDuration(static_cast<float>(end));
}

Sequence::~Sequence() { releaseAll(actions_); }

Sequence* Sequence::clone() const { return create(cloneAll(actions_)); }

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    if (!actions_.empty()) actions_.front()->startWithTarget(target);
}

void Sequence::step(float dt) {
    elapsed_ += dt;
    double pending = dt;
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        action->step(static_cast<float>(pending));
        // After such a stop current_ is past the last action, and going on would index ends_ out
        // of range.
        if (!target_) return;  // stopped from inside the action
        if (!action->isDone()) return;
        action->stop();
        // Counted from the sequence's start. With durations 1, 0 and 2 the ends are 1, 1 and 3: a
        // first step of 1.5 leaves 0.5 for the second action and again 0.5 for the third. The
        // clamp covers an action that counts as done slightly before its end.
        pending = std::max(0.0, elapsed_ - ends_[current_]);
        // Started only at its turn, so that it reads the target's state as the previous action
        // left it.
        if (++current_ < actions_.size()) actions_[current_]->startWithTarget(target_);
    }
}

void Sequence::stop() {
    // Earlier actions were already stopped in step and later ones have not started; only the
    // current one is left to stop.
    if (current_ < actions_.size()) actions_[current_]->stop();
    current_ = actions_.size();
    ActionInterval::stop();
}

// --- Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createAndInit<Spawn>(actions); }

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    if (!retainAll(actions)) return false;
    actions_ = actions;
    running_.assign(actions_.size(), false);
    float longest = 0.f;
    for (const auto* action : actions_) longest = std::max(longest, action->getDuration());
    return initWithDuration(longest);
}

Spawn::~Spawn() { releaseAll(actions_); }

Spawn* Spawn::clone() const { return create(cloneAll(actions_)); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto* action : actions_) action->startWithTarget(target);
    running_.assign(actions_.size(), true);
    runningCount_ = actions_.size();
}

void Spawn::step(float dt) {
    elapsed_ += dt;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        FiniteTimeAction* action = actions_[i];
        action->step(dt);
        // All flags are then cleared and the count is zero, so a further decrement would wrap
        // round and isDone would stay false.
        if (!target_) return;  // stopped from inside the action
        if (!action->isDone()) continue;
        action->stop();
        running_[i] = false;
        --runningCount_;
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (running_[i]) actions_[i]->stop();
    running_.assign(actions_.size(), false);
    runningCount_ = 0;
    ActionInterval::stop();
}

// --- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) { return createAndInit<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    times_ = times;
    return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

// A round of zero length ends on its first step, so the loop runs at most `times_` rounds.
void Repeat::step(float dt) {
    elapsed_ += dt;
    double pending = dt;
    const double roundLength = inner_->getDuration();
    while (completed_ < times_) {
        inner_->step(static_cast<float>(pending));
        if (!target_) return;  // stopped from inside the action
        if (!inner_->isDone()) return;
        inner_->stop();
        // Leaves before the restart, so after the last round the inner action stays stopped and
        // stop() does not stop it again.
        if (++completed_ == times_) return;
        // With three rounds of 0.5, a first step of 1.2 gives the rounds 1.2, 0.7 and 0.2, and the
        // third is still running.
        pending = std::max(0.0, elapsed_ - roundLength * completed_);
        inner_->startWithTarget(target_);
    }
}

void Repeat::stop() {
    if (completed_ < times_) inner_->stop();
    completed_ = times_;
    ActionInterval::stop();
}

// --- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) { return createAndInit<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    return true;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    roundElapsed_ = 0.0;
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    roundElapsed_ += dt;
    double pending = dt;
    const double roundLength = inner_->getDuration();
    // Rounds too short to use up time restart once a frame; others at most as often as fit in dt.
    const double maxRounds = roundLength > ActionInterval::kTimeMargin ? dt / roundLength + 1.0 : 1.0;
    for (double round = 0.0; round < maxRounds; round += 1.0) {
        inner_->step(static_cast<float>(pending));
        if (!target_) return;  // stopped from inside the action
        if (!inner_->isDone()) return;
        inner_->stop();
        pending = std::max(0.0, roundElapsed_ - roundLength);
        // The surplus counts towards the new round, which keeps the rhythm: with rounds of 1 and
        // frames of 0.3, the fourth frame ends a round and starts the next one 0.2 in.
        roundElapsed_ = pending;
        inner_->startWithTarget(target_);
    }
}

void RepeatForever::stop() {
    // The inner action runs just as long as there is a target, so this must come before
    // Action::stop clears it.
    if (target_) inner_->stop();
    Action::stop();
}

}  // namespace engine
