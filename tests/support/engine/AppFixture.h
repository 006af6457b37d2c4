#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

// A headless engine for one test: resources from res/, an empty writable folder of its own, the
// wall clock and the random generator fixed, the director fresh. Time passes only through step().
class AppFixture : public ::testing::Test {
public:
    static constexpr int64_t kFixedTime = 1767225600;  // 2026-01-01 00:00:00 UTC
    static constexpr long kSeed = 20260101;
    static constexpr float kFrame = 1.f / 60;

protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames of 1/60 s on the virtual clock.
    void step(int frames = 1);
    // Enough frames for `seconds` of virtual time.
    void stepSeconds(double seconds);

    // Input in design space, dispatched at the start of the next frame.
    void touchBegan(const engine::Vec2& location);
    void touchMoved(const engine::Vec2& location);
    void touchEnded(const engine::Vec2& location);
    // Began and ended at the same place, then one frame.
    void tap(const engine::Vec2& location);
    void tapNode(engine::Node* node);
    // The Back key pressed and released, then one frame.
    void pressBack();

    const std::string& writableDir() const { return writableDir_; }
    static std::string resourceDir();

private:
    std::string writableDir_;
    int touchId_ = 0;
};
