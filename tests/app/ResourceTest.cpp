/*
 * Checks the game's list of sheets, the loader that reads their images in the background, and the
 * sprite lookup that uses the result. Names go in through setResourceContent, beginLoading starts
 * the work, and each finished image is reported to a callback as a percentage while frames are
 * stepped. The loader and the caches are process-wide, so the fixture resets them before and after
 * each test. Small files that hold only a PNG header stand for images.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/ResourceConfig.h"
#include "app/ResourceLoader.h"
#include "base/ToolFunc.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "support/engine/AppFixture.h"

namespace {

// Derives from Ref because the loader takes its callback as a Ref target together with a member
// function pointer.
class ProgressLog : public engine::Ref {
public:
    ProgressLog() = default;
    void onProgress(float percent) { reports.push_back(percent); }
    std::vector<float> reports;
};

// A valid PNG header for a w x h image: the cache reads sizes only.
std::string pngHeader(unsigned w, unsigned h) {
    // Both literals contain bytes or zeros that need an explicit length; the second is the chunk
    // length 13 followed by the chunk name.
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores sizes with the highest byte first, so a width of 10 becomes 0, 0, 0, 10.
    for (unsigned v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
    // Bit depth 8 and colour type 6 (RGBA), then zero for compression, filter and interlace; with
    // the two sizes this makes the 13 bytes announced above.
    png += std::string("\x08\x06\0\0\0", 5);
    png += std::string(4, '\0');
    return png;
}

class ResourceLoaderTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Without this an image cached earlier would complete at once and change the number and
        // timing of the reports.
        engine::TextureCache::destroyInstance();
        loader->resetInstance(true);
        loader->setCallBackFunc(&log, static_cast<ResourceLoader::ProgressCallback>(&ProgressLog::onProgress));
    }
    void TearDown() override {
        loader->resetInstance(true);
        // The log is a member of the fixture and dies with it, so the loader must not keep it as
        // its target.
        loader->setCallBackFunc(nullptr, nullptr);
        engine::TextureCache::destroyInstance();
        AppFixture::TearDown();
    }
    std::string writeFile(const std::string& name, const std::string& bytes) {
        const std::string path = writableDir() + name;
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(bytes, path));
        return path;
    }
    // Frames until the loader reports 100; the images are read on the loader's thread, so each
    // frame also gives it a moment (at most about two seconds in all).
    void stepUntilComplete() {
        for (int i = 0; i < 2000 && (log.reports.empty() || log.reports.back() < 100.f); ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Adds one for each report that equals 100 within the float tolerance, which shows whether
    // completion was announced more than once.
    int hundreds() const {
        int n = 0;
        for (float r : log.reports) n += ToolFunc::isFloatEqualsToNum(r, 100.f);
        return n;
    }

    // The one shared loader, not owned by the fixture.
    ResourceLoader* loader = ResourceLoader::getInstance();
    ProgressLog log;
};

TEST(ResourceConfigTest, FortyNineSheetsInListOrder) {
    const auto plists = ResourceConfig::getInstance()->getAllPlistList();
    const auto images = ResourceConfig::getInstance()->getAllResourceList();
    ASSERT_EQ(plists.size(), 49u);
    ASSERT_EQ(images.size(), 49u);
    EXPECT_EQ(plists.front(), "game/clicklight.plist");
    EXPECT_EQ(plists.back(), "animation/animation_ui.plist");
    EXPECT_EQ(images.front(), "game/clicklight.png");
    // The checks in the middle of the list catch a moved entry that the size and the two ends
    // would not show.
    EXPECT_EQ(images[28], "dismiss_effect/colorcat.png");
    EXPECT_EQ(images[33], "ui/ui_icon1.png");
    EXPECT_EQ(images[44], "animation/djshouji.png");
}

TEST_F(ResourceLoaderTest, NothingToLoadReportsHundredAtOnce) {
    loader->beginLoading();
    EXPECT_EQ(log.reports, std::vector<float>{100.f});
    // An empty list counts as one item of one, which gives 100 without dividing by zero.
    EXPECT_EQ(loader->getLoadedCount(), 1);
    EXPECT_EQ(loader->getRequestedCount(), 1);
}

TEST_F(ResourceLoaderTest, CachedImageCompletesAtOnceAndHundredComesOnceAfterTheLast) {
    const std::string a = writeFile("a.png", pngHeader(10, 10));
    const std::string b = writeFile("b.png", pngHeader(20, 20));
    const std::string c = writeFile("c.png", pngHeader(30, 30));
    // Puts the first image into the cache beforehand, so that beginLoading finds it there.
    ASSERT_NE(engine::TextureCache::getInstance()->addImage(a), nullptr);
    loader->setResourceContent({a, b}, false);
    // With true the new names join those already set; three reports in thirds follow from a, b and
    // c together.
    loader->setResourceContent({c}, true);
    loader->beginLoading();
    ASSERT_EQ(log.reports.size(), 1u);  // the cached image, inside beginLoading
    EXPECT_NEAR(log.reports[0], 100.f / 3, 1e-3);
    stepUntilComplete();
    ASSERT_EQ(log.reports.size(), 3u);
    EXPECT_NEAR(log.reports[1], 200.f / 3, 1e-3);
    EXPECT_FLOAT_EQ(log.reports[2], 100.f);
    EXPECT_EQ(loader->getLoadedTextures().size(), 3u);
    // Further frames would bring out a late or repeated report.
    step(10);
    EXPECT_EQ(log.reports.size(), 3u);
}

TEST_F(ResourceLoaderTest, MissingDuplicateAndBrokenImagesStillReachHundredExactlyOnce) {
    const std::string good = writeFile("good.png", pngHeader(8, 8));
    const std::string broken = writeFile("broken.png", "not a picture");
    loader->setResourceContent({good, writableDir() + "missing.png", good, broken}, false);
    loader->beginLoading();
    // Of four names, the missing file and the second mention of the good one are dropped, which
    // leaves two.
    EXPECT_EQ(loader->getRequestedCount(), 2);
    stepUntilComplete();
    step(10);
    // The broken file still counts as finished, so progress goes on to 100, but it adds no
    // texture.
    EXPECT_EQ(log.reports.size(), 2u);
    EXPECT_EQ(hundreds(), 1);
    EXPECT_EQ(loader->getLoadedTextures().size(), 1u);
}

TEST_F(ResourceLoaderTest, ATargetThatWentAwayHearsNothingOfTheImagesStillLoading) {
    const std::string a = writeFile("a.png", pngHeader(10, 10));
    const std::string b = writeFile("b.png", pngHeader(20, 20));
    ProgressLog other;
    loader->setCallBackFunc(&other, static_cast<ResourceLoader::ProgressCallback>(&ProgressLog::onProgress));
    // Only the current target can be dropped; log was replaced by other above, so this call must
    // leave other in place.
    loader->dropCallBackFunc(&log);  // not the target: nothing changes
    loader->setResourceContent({a, b}, false);
    loader->beginLoading();
    // Dropped after loading has begun, while both images are still on their way.
    loader->dropCallBackFunc(&other);
    // Waits on the loaded count, because without a target there are no reports to wait for; the
    // limit keeps a stuck loader from hanging the test.
    for (int i = 0; i < 2000 && loader->getLoadedCount() < 2; ++i) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(loader->getLoadedCount(), 2);
    EXPECT_TRUE(other.reports.empty());
    EXPECT_TRUE(log.reports.empty());
}

TEST_F(ResourceLoaderTest, TheGamesSheetsPreloadAndBindTheirFrames) {
    loader->setResourceContent(ResourceConfig::getInstance()->getAllResourceList(), true);
    loader->beginLoading();
    // The list has 49 entries, and two repeats leave 47 images to load.
    EXPECT_EQ(loader->getRequestedCount(), 47);  // two sheets are listed twice
    stepUntilComplete();
    EXPECT_EQ(hundreds(), 1);
    // Runs after the images are loaded; the lookups below find their frames by the names bound
    // here.
    ResourceConfig::getInstance()->bindAllPlistFile();

    engine::Size cell;
    ToolFunc::getResourceSize(cell);
    EXPECT_EQ(cell.width, 80);
    EXPECT_EQ(cell.height, 80);
    for (const char* frame : {"game/cube_super_click_0.png", "game/cube200_click_0.png", "game/cube201_click_0.png",
                              "game/cube204_click_0.png", "ui/Commonres/icon/button_x_0.png"}) {
        engine::Sprite* sprite = ToolFunc::getSpriteFromLoadedPlist(frame);
        ASSERT_NE(sprite, nullptr) << frame;
        EXPECT_EQ(sprite->getPictureName(), frame);
    }
    // The frames bound above are process-wide, and this fixture's own TearDown clears only the
    // textures.
    engine::SpriteFrameCache::destroyInstance();
}

TEST_F(ResourceLoaderTest, SpriteLookupFallsBackToTheImageFileThenNull) {
    const std::string file = writeFile("loose.png", pngHeader(12, 6));
    // No sheet has a frame of this name, so the lookup takes the path as an image file and uses
    // its full size, 12 by 6.
    engine::Sprite* sprite = ToolFunc::getSpriteFromLoadedPlist(file);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize().width, 12);
    // Neither a frame nor a file: the result is null, and callers have to check for it.
    EXPECT_EQ(ToolFunc::getSpriteFromLoadedPlist("game/no_such_picture.png"), nullptr);
    engine::SpriteFrame* whole = ToolFunc::getSpriteFrameWithFileName(file);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getOriginalSize().height, 6);
}

}  // namespace
