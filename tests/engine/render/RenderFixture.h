/*
 * Gives the render tests a common base that resets the engine's shared instances around each test,
 * runs an empty scene and drives frames by hand. Those instances outlive a single test, so what
 * one test loads could otherwise reach the next. Tests move the director on through step.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

namespace rendertest {

// With this frame length step(30) advances 0.5 s.
constexpr float kFrame = 1.f / 60;

// Built from this header's own path, so the fixtures folder must stay beside it. If the path has
// no slash, npos + 1 wraps to 0 and the result is just fixtures/.
inline std::string fixturesDir() {
    const std::string source = __FILE__;
    return source.substr(0, source.rfind('/') + 1) + "fixtures/";
}

// A fresh director with a running scene, the fixtures folder as the only search path, empty
// picture caches, and log lines collected instead of printed.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setSearchPaths({fixturesDir()});
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }

    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::AnimationCache::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::FileUtils::destroyInstance();
        // The sink captures this fixture, so it has to be cleared before the fixture is destroyed.
        engine::setLogSink(nullptr);
    }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kFrame);
    }

    static engine::SpriteFrameCache* frames() { return engine::SpriteFrameCache::getInstance(); }
    static engine::TextureCache* textures() { return engine::TextureCache::getInstance(); }

    // Borrowed: the fixture neither retains nor releases it.
    engine::Scene* scene = nullptr;
    std::vector<std::string> logLines;
};

}  // namespace rendertest
