#pragma once

#include <string>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

// The timed pieces of animation the board pieces share: frame animations from the loaded sprite
// sheets, the landing bounce, the rising score number and the ellipse flight of a reshuffle.
namespace PieceAnimations {

// The pattern with its first "%d" replaced by the number; every other character, "%" included,
// stays as written, so a picture pattern from a table can never act as a format.
std::string fillNumber(const std::string& pattern, int number);

// `count` frames named by the pattern with 0 .. count - 1, each shown duration / count seconds,
// played once. The action lasts exactly `duration` even when frames are missing from the sheets,
// so the pieces' timing never depends on the pictures.
engine::ActionInterval* frames(const std::string& pattern, int count, float duration);

// Down 6, up 3.007, down 0.007 in 0.1 s: the node ends 3 points lower.
engine::ActionInterval* bounce();
constexpr float kBounceTime = 0.1f;

// A score number (character atlas "common/scoreNum.png", glyphs 21 x 26 from "0") rising from
// `from` to `to` in 0.5 s at z-order 10 of the parent; nothing without the atlas.
void showScoreNum(int score, const engine::Vec2& from, const engine::Vec2& to, engine::Node* parent);

// Once around an ellipse with semi-axes a (along x) and b, turned by `radians` about its centre,
// starting at centre - (a, 0) before the turn. In the upper half the node is drawn one z-order
// step behind `zBase`, which makes the circling look three-dimensional.
class EllipseFlight : public engine::ActionInterval {
public:
    static EllipseFlight* create(float duration, const engine::Vec2& centre, float a, float b, float radians,
                                 int zBase);
    EllipseFlight* clone() const override;
    void update(float t) override;

private:
    EllipseFlight() = default;

    engine::Vec2 centre_;
    float a_ = 0.f;
    float b_ = 0.f;
    float radians_ = 0.f;
    int zBase_ = 0;
};

}  // namespace PieceAnimations
