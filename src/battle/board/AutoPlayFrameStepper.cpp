/*
 * Runs engine frames and moves the wall clock in step.
 */
#include "battle/board/AutoPlayFrameStepper.h"

#include "engine/core/Director.h"
#include "engine/services/WallClock.h"

namespace {
constexpr int kFramesPerSecond = 60;
}  // namespace

void AutoPlayFrameStepper::step() {
    engine::Director::getInstance()->mainLoop(1.f / kFramesPerSecond);
    // Counted after the frame, so frame 60 adds the first second.
    if (++frames_ % kFramesPerSecond == 0) engine::WallClock::advance(1);
}
