#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

// Does nothing for its duration; the pause between the steps of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
};

// Runs its actions one after the other; it lasts as long as they do together. An action that ends
// within a frame hands the rest of that frame's time to the next one, so instant actions and the
// action after them run in the frame at which the time before them is reached.
// Sequence::create({a, b, c}); no action may be null (create then returns null).
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    Sequence* clone() const override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return current_ >= actions_.size(); }

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<double> ends_;  // end time of each action, from the sequence's start
    std::size_t current_ = 0;
};

// Runs its actions at the same time; it lasts as long as the longest. Each one is stopped when it
// ends. Spawn::create({a, b}); no action may be null.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    Spawn* clone() const override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return runningCount_ == 0; }

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> running_;
    std::size_t runningCount_ = 0;
};

// Runs an action `times` times in a row, restarting it from the target's state at each round.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool init(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    Repeat* clone() const override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return completed_ >= times_; }

private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned int times_ = 0;
    unsigned int completed_ = 0;
};

// Runs an interval action over and over until stopped. A round of zero length restarts once a
// frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    ~RepeatForever() override;
    RepeatForever* clone() const override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }

private:
    ActionInterval* inner_ = nullptr;
    double roundElapsed_ = 0.0;
};

}  // namespace engine
