/*
 * Loads sheets into the shared frame cache and checks which names it holds after frames are added,
 * replaced and removed. Two sheets do most of the work: game/game.json gives 4 frames and an
 * image, while game/effects.plist gives 2 frames without an image. They have the name
 * game/gezibg.png in common, which shows how replacing by name and removing by sheet affect each
 * other.
 */
#include "RenderFixture.h"

namespace rendertest {
namespace {

using engine::Rect;
using engine::SpriteFrame;
using SpriteFrameCacheTest = RenderTest;

TEST_F(SpriteFrameCacheTest, SheetFramesAreKeyedByTheirFolderPrefixedNames) {
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("game/game.json"));
    EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded("game/game.json"));
    EXPECT_EQ(frames()->frameCount(), 4u) << "the frame with a negative width is left out";

    SpriteFrame* cell = frames()->getSpriteFrameByName("game/gezibg.png");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getRect(), Rect(0, 0, 32, 32));
    EXPECT_EQ(cell->getOriginalSize(), engine::Size(32, 32));
    EXPECT_EQ(cell->getName(), "game/gezibg.png");
    EXPECT_EQ(cell->getTextureName(), "game/game.png");
    EXPECT_FALSE(cell->isRotated());
    EXPECT_TRUE(frames()->getSpriteFrameByName("game/cube200_line_1.png")->isRotated());

    // The sheet's folder is part of the key, so the bare name finds nothing.
    EXPECT_EQ(frames()->getSpriteFrameByName("gezibg.png"), nullptr);
    EXPECT_EQ(frames()->getSpriteFrameByName("game/bad_rect.png"), nullptr);

    // The sheet's image goes into the texture cache on the way.
    engine::Texture2D* sheetImage = textures()->getTextureForKey("game/game.png");
    ASSERT_NE(sheetImage, nullptr);
    EXPECT_EQ(sheetImage->getContentSize(), engine::Size(64, 32));
}

TEST_F(SpriteFrameCacheTest, MissingOrMalformedSheetsLoadNothing) {
    // ui/button.png exists and loads as an image, yet it is no sheet. A failed load must leave
    // neither frames nor a mark that the sheet is loaded.
    for (const char* sheet : {"game/none.json", "game/broken.json", "ui/button.png", ""}) {
        EXPECT_FALSE(frames()->addSpriteFramesWithFile(sheet)) << sheet;
        EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded(sheet)) << sheet;
    }
    EXPECT_EQ(frames()->frameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, ASheetWithoutItsImageStillGivesItsFramesAndLoadingTwiceIsHarmless) {
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("game/effects.plist"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("game/effects.plist"));
    // The second load succeeds like the first and must not count the 2 frames again.
    EXPECT_EQ(frames()->frameCount(), 2u);
    EXPECT_NE(frames()->getSpriteFrameByName("dismiss_effect/texiao_putongbao0.png"), nullptr);
    // The frames are there although no texture was cached, so having a frame does not mean having
    // its image.
    EXPECT_EQ(textures()->textureCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, RemovingASheetKeepsFramesThatALaterSheetReplaced) {
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("game/game.json"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("game/effects.plist"));
    // Both sheets define this name and the later one wins: the rectangle goes from 32 x 32 to 90 x
    // 90.
    EXPECT_EQ(frames()->getSpriteFrameByName("game/gezibg.png")->getRect(), Rect(0, 0, 90, 90));

    // The two sheets give 4 + 2 frames with one shared name, so 5 entries. Removing the first
    // sheet takes only the 3 that are still its own, and the 2 from the later sheet remain.
    frames()->removeSpriteFramesFromFile("game/game.json");
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("game/game.json"));
    EXPECT_EQ(frames()->getSpriteFrameByName("game/cube200_line_0.png"), nullptr);
    ASSERT_NE(frames()->getSpriteFrameByName("game/gezibg.png"), nullptr);
    EXPECT_EQ(frames()->frameCount(), 2u);

    frames()->removeSpriteFramesFromFile("game/effects.plist");
    EXPECT_EQ(frames()->frameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, AFrameInUseOutlivesItsRemovalFromTheCache) {
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("game/game.json"));
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("game/gezibg.png");
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    // This ends the cache's hold on the frame. The sprite needs a hold of its own, or the pointer
    // it returns below would dangle.
    frames()->removeSpriteFrames();
    EXPECT_EQ(frames()->frameCount(), 0u);
    EXPECT_EQ(sprite->getSpriteFrame()->getRect(), Rect(0, 0, 32, 32));
}

TEST_F(SpriteFrameCacheTest, AddSpriteFrameReplacesAFrameOfTheSameName) {
    // The key is the second argument of addSpriteFrame. The first argument of create comes back as
    // the texture name, so a.png and b.png compete for one entry.
    frames()->addSpriteFrame(SpriteFrame::create("a.png", Rect(0, 0, 4, 4)), "ui/dot.png");
    frames()->addSpriteFrame(SpriteFrame::create("b.png", Rect(0, 0, 8, 8)), "ui/dot.png");
    EXPECT_EQ(frames()->frameCount(), 1u);
    EXPECT_EQ(frames()->getSpriteFrameByName("ui/dot.png")->getTextureName(), "b.png");
    // A null frame is ignored and adds no entry under its name.
    frames()->addSpriteFrame(nullptr, "ui/none.png");
    EXPECT_EQ(frames()->frameCount(), 1u);
}

}  // namespace
}  // namespace rendertest
