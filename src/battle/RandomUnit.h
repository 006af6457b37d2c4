#pragma once

#include "engine/services/Random48.h"

// 0 up to (not including) 1 from the game's shared generator: its next value over 2^31.
inline float randomUnit() { return static_cast<float>(static_cast<double>(engine::Random48::next()) / 2147483648.0); }
