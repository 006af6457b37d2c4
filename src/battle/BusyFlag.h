#pragma once

namespace engine {
class Node;
}

// The busy flag of a board piece: set by each of its timed animations, with its end scheduled on
// the piece itself; a new animation replaces the pending end. The board waits while any piece is
// busy, so the end must come exactly when the animation's computed time is up.
class BusyFlag {
public:
    explicit BusyFlag(engine::Node* owner) : owner_(owner) {}

    bool isOn() const { return on_; }
    // On now, off after `seconds`.
    void setFor(float seconds);
    // Off now; a pending end is cancelled.
    void cancel();
    // The scheduled end.
    void end() { on_ = false; }

private:
    engine::Node* owner_;
    bool on_ = false;
};
