#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "support/engine/AppFixture.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

// A running scene to add animations to, and pictures, layouts and descriptors that a test puts
// into its own writable folder (searched before res/) or registers as sprite frames.
class AnimationFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Scene* scene() const { return scene_; }
    // A sprite frame of that name and size, as if a loaded sheet held it.
    static void addFrame(const std::string& name, float width = 40, float height = 40);
    // A file under the writable folder, found by the resource search before res/.
    void writeResource(const std::string& path, const std::string& content);
    // A PNG header that gives the picture its size.
    void writePicture(const std::string& path, int width, int height);
    // The home map's top bar with the four reward targets at fixed points.
    void writeTopBar();

    static inline const engine::Vec2 kEnergyButton{100, 1200};
    static inline const engine::Vec2 kGoldButton{300, 1200};
    static inline const engine::Vec2 kSilverButton{500, 1200};
    static inline const engine::Vec2 kBagButton{650, 80};

private:
    engine::Scene* scene_ = nullptr;
};

::testing::AssertionResult near(const engine::Vec2& actual, const engine::Vec2& expected, float tolerance = 0.01f);
