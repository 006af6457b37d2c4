#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace enginetest {

constexpr float kFrame = 1.f / 60;

// A fresh director with a running scene, stepped on the virtual clock.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    static void step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(dt);
    }
    static engine::EventDispatcher* input() { return engine::Director::getInstance()->getEventDispatcher(); }

    engine::Scene* scene = nullptr;
};

// An interval action that records what it was told, for order and timing checks.
class RecordingAction : public engine::ActionInterval {
public:
    static RecordingAction* create(float duration, std::vector<std::string>* log, std::string label) {
        auto* action = new RecordingAction();
        action->initWithDuration(duration);
        action->log_ = log;
        action->label_ = std::move(label);
        action->autorelease();
        return action;
    }
    RecordingAction* clone() const override { return create(duration_, log_, label_); }
    void update(float t) override {
        lastT = t;
        if (log_) log_->push_back(label_);
    }
    float lastT = -1.f;

private:
    std::vector<std::string>* log_ = nullptr;
    std::string label_;
};

// Calls a function on its first step: enough to exercise the manager without the action library.
class CallOnStep : public engine::ActionInstant {
public:
    static CallOnStep* create(std::function<void()> f) {
        auto* action = new CallOnStep();
        action->f_ = std::move(f);
        action->autorelease();
        return action;
    }
    CallOnStep* clone() const override { return create(f_); }
    void update(float) override { f_(); }

private:
    std::function<void()> f_;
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
    ~CountedNode() override {
        if (destroyed_) ++*destroyed_;
    }

private:
    int* destroyed_ = nullptr;
};

}  // namespace enginetest
