#pragma once

// The frames of a level played by the autoplayer, on the virtual clock: each step runs one engine
// frame of 1/60 s, and every 60 frames the wall clock moves on by a second, because the board's
// idle clock reads whole seconds of the wall clock.
class AutoPlayFrameStepper {
public:
    // A level the autoplayer cannot finish in ten virtual minutes is reported as cut off.
    static constexpr long kFrameCap = 60L * 60 * 10;

    void step();
    long getFrames() const { return frames_; }

private:
    long frames_ = 0;
};
