#pragma once

#include "engine/core/Action.h"

namespace engine {

// Runs an interval action on a bent clock: over the same duration, the inner action sees its
// time pass as ease(t) x duration. Any interval action can be eased, sequences included.
class EaseRateAction : public ActionInterval {
public:
    bool init(ActionInterval* action, float rate);
    ~EaseRateAction() override;
    EaseRateAction* clone() const override = 0;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;

protected:
    // Eased progress for progress t, both from 0 to 1; never decreasing.
    virtual double ease(double t) const = 0;

    ActionInterval* inner_ = nullptr;
    float rate_ = 1.f;

private:
    double fed_ = 0.0;  // eased time handed to the inner action so far
};

// Starts slowly and speeds up: t^rate. The rate must be positive (create returns null).
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;

protected:
    double ease(double t) const override;
};

// Starts fast and slows down: t^(1/rate). The rate must be positive (create returns null).
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;

protected:
    double ease(double t) const override;
};

}  // namespace engine
