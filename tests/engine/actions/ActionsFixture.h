#pragma once

#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/core/Engine.h"

namespace actionstest {

constexpr float kFrame = 1.f / 60;

// A fresh director with a running scene; frames are stepped on the virtual clock.
class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kFrame);
    }
    static unsigned long frame() { return engine::Director::getInstance()->getTotalFrames(); }

    // A node on the running scene.
    engine::Node* addNode() {
        engine::Node* node = engine::Node::create();
        scene->addChild(node);
        return node;
    }

    engine::Scene* scene = nullptr;
};

// Counts its own destruction.
class CountedNode : public engine::Node {
public:
    static CountedNode* create(int* destroyed) {
        auto* node = new CountedNode();
        node->destroyed_ = destroyed;
        node->autorelease();
        return node;
    }
    ~CountedNode() override { ++*destroyed_; }

private:
    int* destroyed_ = nullptr;
};

}  // namespace actionstest
