#pragma once

#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

// Instant actions take effect at the next action update after they are run, never inside
// runAction; within a sequence, at the frame at which the time before them is reached.

// Calls a function. The function may remove the target or stop its actions.
class CallFunc : public ActionInstant {
public:
    // Null when the function is empty.
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    CallFunc* clone() const override;
    void update(float t) override;

private:
    std::function<void()> function_;
};

// Calls a function with the target.
class CallFuncN : public ActionInstant {
public:
    // Null when the function is empty.
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(std::function<void(Node*)> function);
    CallFuncN* clone() const override;
    void update(float t) override;

private:
    std::function<void(Node*)> function_;
};

// Removes the target from its parent with cleanup (its actions and timers stop).
class RemoveSelf : public ActionInstant {
public:
    ENGINE_CREATE_FUNC(RemoveSelf)
    bool init() { return true; }
    RemoveSelf* clone() const override;
    void update(float t) override;
};

// Makes the target visible.
class Show : public ActionInstant {
public:
    ENGINE_CREATE_FUNC(Show)
    bool init() { return true; }
    Show* clone() const override;
    void update(float t) override;
};

// Makes the target invisible.
class Hide : public ActionInstant {
public:
    ENGINE_CREATE_FUNC(Hide)
    bool init() { return true; }
    Hide* clone() const override;
    void update(float t) override;
};

// Puts the target at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    Place* clone() const override;
    void update(float t) override;

private:
    Vec2 position_;
};

}  // namespace engine
