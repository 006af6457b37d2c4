#pragma once

#include <string>
#include <vector>

#include "support/engine/AppFixture.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

// A running scene with the game's sheets and shipped tables.
class HelpFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Scene* scene = nullptr;
};
