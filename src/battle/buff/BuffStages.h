#pragma once

#include <string>

#include "data/BoardItemModels.h"

namespace engine {
class ActionInterval;
}

// The stages of a buff item as the buff table describes them: the picture of each stage and the
// animations with their sounds that a hit plays.
namespace BuffStages {

// The dying animation, played by a hit on an item in its last stage.
constexpr int kDying = 0;

struct StageLook {
    std::string pattern;  // frame pattern after "game/", "%d" for the frame number
    int frames = 0;
    float seconds = 0;    // never negative
    const char* sound = nullptr;  // under "sound/"
};

// Stages 1 to 3 and kDying; any other stage has no pictures, no time and no sound.
StageLook lookOf(const BUFFDATASTR& row, int stage);

// The still picture of a stage: frame 0 of its pattern.
std::string stillPicture(const BUFFDATASTR& row, int stage);

// The frame animation of a stage; `seconds` receives its length.
engine::ActionInterval* framesOf(const BUFFDATASTR& row, int stage, float* seconds);

// The animation a hit plays for that stage; building it plays the stage's sound.
engine::ActionInterval* getStatusActData(const BUFFDATASTR& row, int stage, float* seconds);

}  // namespace BuffStages
