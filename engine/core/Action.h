#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

// Base of every action. An action added with Node::runAction starts at once (startWithTarget) and
// receives its first step at the next action pass, never inside runAction. Input and main-thread
// jobs come before the action pass, so an action run from a touch handler or a job steps in that
// same frame, with that frame's dt; one run from an update, a timer, another action or between
// frames steps in the next frame (ActionManager tells the one exception inside the action pass).
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds of virtual time.
    virtual void step(float dt);
    // t runs from 0 to 1 over the action's duration.
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;

protected:
    float duration_ = 0.f;
};

// An action that runs over a duration. Subclasses override startWithTarget (to read the start
// state, calling the base first) and update(t). Elapsed time is kept in double so that a chain of
// actions lands on exact frame times; the action is done once elapsed reaches the duration.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;

    // Margin under which elapsed time counts as having reached a duration.
    static constexpr double kTimeMargin = 1e-6;

protected:
    double elapsed_ = 0.0;
};

// An action without duration: update(1) on its first step, then done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    ActionInstant* clone() const override = 0;

protected:
    bool done_ = false;
};

}  // namespace engine
