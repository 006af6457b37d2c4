#pragma once

#include "../core/CoreFixture.h"
#include "engine/actions/Actions.h"

namespace actionstest {

using enginetest::CountedNode;

// The core's fixture (a fresh director with a running scene, frames on the virtual clock) with
// what action tests need besides.
class ActionsTest : public enginetest::CoreFixture {
protected:
    static unsigned long frame() { return engine::Director::getInstance()->getTotalFrames(); }

    // A node on the running scene.
    engine::Node* addNode() {
        engine::Node* node = engine::Node::create();
        scene->addChild(node);
        return node;
    }
};

}  // namespace actionstest
