/*
 * Turns a buff table row and a stage number into a picture, a frame animation and a sound. lookOf
 * alone maps a stage to its table columns, and the other functions build on its result.
 * stillPicture and framesOf are silent, while getStatusActData also plays the stage's sound.
 */
#include "battle/buff/BuffStages.h"

#include <algorithm>

#include "app/AnimationManager.h"
#include "app/SoundPlayer.h"
#include "base/PathConfig.h"

namespace BuffStages {

StageLook lookOf(const BUFFDATASTR& row, int stage) {
    StageLook look;
    switch (stage) {
        case kDying:
            look = {row.oriItemDieName, row.oriItemActDieNum, row.oriItemActDieTime, "xiuxihuamian_1.mp3"};
            break;
        case 1:
            look = {row.oriItemIconStatus1Name, row.oriItemActStatus1Num, row.oriItemActStatus1Time,
                    "xiuxihuamian_2.mp3"};
            break;
        case 2:
            look = {row.oriItemIconStatus2Name, row.oriItemActStatus2Num, row.oriItemActStatus2Time,
                    "xiuxihuamian_3.mp3"};
            break;
        case 3:
            look = {row.oriItemIconStatus3Name, row.oriItemActStatus3Num, row.oriItemActStatus3Time,
                    "xiuxihuamian_4.mp3"};
            break;
        // The look keeps its defaults here, so callers can recognise such a stage by its empty
        // pattern and null sound.
        default: break;
    }
    // A negative time in the table becomes 0, so a delay built from it ends at once.
    look.seconds = std::max(0.f, look.seconds);
    return look;
}

std::string stillPicture(const BUFFDATASTR& row, int stage) {
    return AnimationManager::fillFrameNumber(PathConfig::RES_GAME + lookOf(row, stage).pattern, 0);
}

engine::ActionInterval* framesOf(const BUFFDATASTR& row, int stage, float* seconds) {
    const StageLook look = lookOf(row, stage);
    if (seconds) *seconds = look.seconds;
    return AnimationManager::getInstance()->getFrameActionWithParamFromLoadedPlist(PathConfig::RES_GAME + look.pattern, look.frames, look.seconds);
}

engine::ActionInterval* getStatusActData(const BUFFDATASTR& row, int stage, float* seconds) {
    const char* sound = lookOf(row, stage).sound;
    // The sound starts when the action is built, not when it runs, so build it only for a hit
    // happening now.
    if (sound) SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + sound);
    return framesOf(row, stage, seconds);
}

}  // namespace BuffStages
