#pragma once

#include "engine/core/Geometry.h"

// The colours of the star burst by kind: 0 green, 1 pink, 2 yellow, 3 violet, 4 blue; any other
// kind is transparent white.
engine::Color4F getColor4F(int kind);
