#pragma once

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"

// An ellipse by its centre, its semi-axis a along x and the half distance c between its foci;
// the semi-axis along y is sqrt(a * a - c * c).
struct _OvalConfig {
    engine::Vec2 centerPosition;
    float aLength = 0.f;
    float cLength = 0.f;
};

// Runs a node once around an ellipse, from its left end over the top, the right end and the
// bottom back to the start. In the upper half the node is drawn one z-order step behind the
// base, so that the circling looks three-dimensional (the cubes' reshuffle flight).
class OvalAction : public engine::ActionInterval {
public:
    static OvalAction* actionWithDuration(float duration, const _OvalConfig& config);
    bool init(float duration, const _OvalConfig& config);

    // Turns the ellipse about its centre (counter-clockwise for a positive angle).
    void setRotateAngleInRadians(float angle) { rotation_ = angle; }
    void setDeltaZOrder(int z) { zOrderBase_ = z; }

    OvalAction* clone() const override;
    void update(float t) override;

    // The point of the path at progress t, before the rotation, relative to the centre.
    engine::Vec2 pathOffset(float t) const;

private:
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
    OvalAction() = default;

    _OvalConfig config_;
    int zOrderBase_ = 0;
    float rotation_ = 0.f;
};
