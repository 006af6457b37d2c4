/*
 * Gives each test a known engine state and drives it by hand. SetUp resets the director, then sets
 * up files, clock, random numbers and the audio call log; TearDown undoes what would reach the
 * next test. Input calls only queue events, so a test sees their effect after a step, which tap
 * and pressBack include.
 */
#include "support/engine/AppFixture.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Introspection.h"
#include "engine/net/HttpClient.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random48.h"
#include "engine/services/WallClock.h"

#ifndef BLOCKSPLASH_RES_DIR
#error "test_support_engine needs BLOCKSPLASH_RES_DIR (add_test_support in tests/CMakeLists.txt defines it)"
#endif

namespace {
engine::EventDispatcher* input() { return engine::Director::getInstance()->getEventDispatcher(); }
}  // namespace

std::string AppFixture::resourceDir() { return BLOCKSPLASH_RES_DIR; }

void AppFixture::SetUp() {
    engine::Director::getInstance()->reset();
    char pattern[] = "/tmp/blocksplash-test-XXXXXX";
    // mkdtemp writes the folder's real name into pattern. On failure SetUp ends here with
    // writableDir_ still empty.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    writableDir_ = std::string(pattern) + "/";

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDecodeHook({});
    files->setWritablePath(writableDir_);
    files->setSearchPaths({resourceDir()});

    engine::WallClock::setFixed(kFixedTime);
    engine::Random48::seed(kSeed);
    engine::AudioEngine::getInstance()->clearCalls();
}

void AppFixture::TearDown() {
    engine::Director::getInstance()->reset();
    // A test that sent a request leaves no worker thread running into the next test or the exit.
    engine::HttpClient::destroyInstance();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDecodeHook({});
    // TearDown also runs after a failed SetUp, when there is no folder to remove.
    if (!writableDir_.empty()) files->removeDirectory(writableDir_);
    engine::WallClock::useSystem();
}

void AppFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kFrame);
}

// Part frames round up: 0.51 s is about 30.6 frames and runs 31. Taking off 1e-6 keeps a rounding
// error just above a whole number from adding a frame.
void AppFixture::stepSeconds(double seconds) { step(static_cast<int>(std::ceil(seconds / kFrame - 1e-6))); }

void AppFixture::touchBegan(const engine::Vec2& location) {
    // Each new touch takes the next id, and moved and ended reuse the latest one, so only one
    // finger can be followed at a time.
    input()->queueTouch(engine::EventTouch::Phase::BEGAN, ++touchId_, location);
}

void AppFixture::touchMoved(const engine::Vec2& location) {
    input()->queueTouch(engine::EventTouch::Phase::MOVED, touchId_, location);
}

void AppFixture::touchEnded(const engine::Vec2& location) {
    input()->queueTouch(engine::EventTouch::Phase::ENDED, touchId_, location);
}

void AppFixture::tap(const engine::Vec2& location) {
    touchBegan(location);
    touchEnded(location);
    step();
}

void AppFixture::tapNode(engine::Node* node) { tap(engine::introspect::worldPosition(node)); }

void AppFixture::pressBack() {
    input()->queueKey(engine::KeyCode::KEY_BACK, true);
    input()->queueKey(engine::KeyCode::KEY_BACK, false);
    step();
}
