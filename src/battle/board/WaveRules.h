#pragma once

#include <string>

// The scores and sounds of one removal wave. The wave counts the waves since the board was last
// stable, so the first wave of a move scores x1, the first cascade x2, and so on.
namespace WaveRules {

// Without a special cube in the wave, every removed cube's score is multiplied by (wave + 1).
inline int waveScore(int score, int wave) { return score * (wave + 1); }

// A removed cube also takes the ice below it, x (wave + 1) x the multiplier recorded for it.
int removalScore(int score, int iceScore, int wave, float multiplier);

// The removal sound under "sound/" after this many waves: the number stops at 8.
std::string removalSoundName(int wave);

// A hint is shown once the board has been idle for more than this many whole seconds.
constexpr long kHintIdleSeconds = 5;

}  // namespace WaveRules
