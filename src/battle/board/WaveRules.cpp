/*
 * Computes a removed cube's points and names the removal sound, both from a wave number that
 * starts at 0.
 */
#include "battle/board/WaveRules.h"

#include <algorithm>

namespace WaveRules {

int removalScore(int score, int iceScore, int wave, float multiplier) {
    // Only the ice part grows with the wave: score 10, ice 5, wave 1 and multiplier 1.5 give 10 +
    // 15 = 25.
    return static_cast<int>(static_cast<float>(score) + static_cast<float>(iceScore * (wave + 1)) * multiplier);
}

std::string removalSoundName(int wave) { return "tongyongxiaochu_" + std::to_string(std::min(wave, 8)) + ".mp3"; }

}  // namespace WaveRules
