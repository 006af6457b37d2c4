/*
 * Looks up a colour by kind in a constant table of float channels.
 */
#include "app/StarParticleEffect.h"

namespace {
// Scales byte channels to 0..1: 255 becomes 1.0 and 132 about 0.518.
constexpr engine::Color4F fromBytes(float r, float g, float b, float a) {
    return engine::Color4F(r / 255, g / 255, b / 255, a / 255);
}

constexpr engine::Color4F kStarColours[] = {
    fromBytes(132, 226, 111, 255),
    fromBytes(253, 80, 126, 255),
    fromBytes(253, 234, 84, 255),
    engine::Color4F(0.74f, 0.3f, 0.99f, 1.0f),
    fromBytes(84, 203, 254, 255),
};
constexpr int kStarColourCount = sizeof(kStarColours) / sizeof(kStarColours[0]);
}  // namespace

engine::Color4F getColor4F(int kind) {
    // The bound follows the table's length; with five rows, -1 and 5 both get the fallback with
    // alpha 0.
    if (kind < 0 || kind >= kStarColourCount) return engine::Color4F(1.f, 1.f, 1.f, 0.f);
    return kStarColours[kind];
}
