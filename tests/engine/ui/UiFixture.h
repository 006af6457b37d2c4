#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"

namespace uitest {

constexpr float kFrame = 1.f / 60;

inline std::string fixturesDir() {
    const std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/') + 1) + "fixtures/";
}

// A running scene with the fixture folder as the only search path and the fixture sheet loaded;
// touches are queued in design space and dispatched by the next frame.
class UiFixture : public ::testing::Test {
protected:
    using Phase = engine::EventTouch::Phase;

    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->setSearchPaths({fixturesDir()});
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/sheet.json"));
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        step();
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kFrame);
    }
    static void touch(Phase phase, float x, float y, int id = 1) {
        engine::Director::getInstance()->getEventDispatcher()->queueTouch(phase, id, engine::Vec2(x, y));
        step();
    }
    static engine::EventDispatcher* input() { return engine::Director::getInstance()->getEventDispatcher(); }
    static void tap(float x, float y) {
        touch(Phase::BEGAN, x, y);
        touch(Phase::ENDED, x, y);
    }
    // A finger put down at `from` and moved to `to` in `moves` equal steps, then lifted there.
    static void drag(engine::Vec2 from, engine::Vec2 to, int moves = 4) {
        touch(Phase::BEGAN, from.x, from.y);
        for (int i = 1; i <= moves; ++i) {
            const engine::Vec2 at = from + (to - from) * (static_cast<float>(i) / moves);
            touch(Phase::MOVED, at.x, at.y);
        }
        touch(Phase::ENDED, to.x, to.y);
    }

    engine::Scene* scene = nullptr;
};

}  // namespace uitest
