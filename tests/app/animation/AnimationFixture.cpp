/*
 * Prepares the scene, the resource files and the sprite frames that the animation tests run
 * against. SetUp puts the test's writable folder at the head of the search path, so whatever the
 * write helpers put there shadows a shipped file of the same path. Sprite frames go into a
 * process-wide cache instead, which TearDown empties. The helpers build on each other: pictures
 * and the top bar layout are both composed in memory and saved through writeResource.
 */
#include "app/animation/AnimationFixture.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/FileUtils.h"

void AnimationFixture::SetUp() {
    AppFixture::SetUp();
    engine::FileUtils::getInstance()->addSearchPath(writableDir(), true);
    scene_ = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene_);
    // One frame passes before the test body, so the frames a test counts start with its own
    // actions.
    step();
}

void AnimationFixture::TearDown() {
    // The cache is a singleton, and tests that expect a missing picture rely on not finding frames
    // left by an earlier test.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    AppFixture::TearDown();
}

void AnimationFixture::addFrame(const std::string& name, float width, float height) {
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create("test/sheet.png", engine::Rect(0, 0, width, height)), name);
}

void AnimationFixture::writeResource(const std::string& path, const std::string& content) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string full = writableDir() + path;
    // The folder must exist before the file is written. The path is appended without a separator,
    // so writableDir() has to end in a slash.
    files->createDirectory(full.substr(0, full.rfind('/')));
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_TRUE(files->writeStringToFile(content, full)) << full;
}

void AnimationFixture::writePicture(const std::string& path, int width, int height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    const auto bigEndian = [&png](uint32_t value) {
        // Most significant byte first: 30 becomes 00 00 00 1e.
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((value >> shift) & 0xff));
    };
    // The chunk length counts the data alone: 4 bytes of width, 4 of height and the 5 that follow.
    bigEndian(13);
    png += "IHDR";
    bigEndian(static_cast<uint32_t>(width));
    bigEndian(static_cast<uint32_t>(height));
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    png += std::string("\x08\x06\x00\x00\x00", 5);
    bigEndian(0);  // CRC, never checked without decoding
    writeResource(path, png);
}

void AnimationFixture::writeTopBar() {
    // Coordinates are cut to whole numbers, so a target with a fraction would no longer match its
    // constant.
    const auto button = [](const char* name, const engine::Vec2& at) {
        return std::string(R"({"type": "Button", "name": ")") + name + R"(", "position": [)" +
               std::to_string(static_cast<int>(at.x)) + ", " + std::to_string(static_cast<int>(at.y)) + "]}";
    };
    // The bag button sits in a panel of its own, so its point is taken through that panel.
    writeResource("ui/main_icon.json",
                  R"({"type": "Panel", "name": "root", "size": [720, 1280], "children": [)" +
                      button("Button_huoli", kEnergyButton) + ", " + button("Button_jinbi", kGoldButton) + ", " +
                      button("Button_yinbi", kSilverButton) +
                      R"(, {"type": "Panel", "name": "bottom", "position": [600, 0], "children": [)" +
                      button("Button_packet", kBagButton - engine::Vec2(600, 0)) + "]}]}");
}

::testing::AssertionResult near(const engine::Vec2& actual, const engine::Vec2& expected, float tolerance) {
    // The tolerance holds for each axis separately and includes its limit. A NaN coordinate fails
    // both comparisons and is reported as not near.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not near (" << expected.x
                                         << ", " << expected.y << ")";
}
