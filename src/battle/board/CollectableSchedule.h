#pragma once

// When the level's collectables fall in, and where they leave. The n-th collectable is due once
// the moves reach its latest move, by its chance on every new cube before that, or at once when the
// previous one has just left the board.
class CollectableSchedule {
public:
    void start(int level, int total, int droppedAtStart);
    // The collectable kind when one is due for the next new cube (it then counts as dropped), else
    // -1. May roll the chance.
    int takeIfDue(int movesMade);
    void markLeft() { justLeft_ = true; }
    bool hasJustLeft() const { return justLeft_; }
    int getTotal() const { return total_; }
    int getDropped() const { return dropped_; }

private:
    int level_ = -1;
    int total_ = 0;
    int dropped_ = 0;
    bool justLeft_ = false;
};
