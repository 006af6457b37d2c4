/*
 * Checks how sprites and other picture nodes are made, and what they do when the picture is
 * missing: the factories give null, while the setters of an existing sprite keep what it shows.
 * Size and picture name follow the current picture, whether it comes from a sheet frame or from a
 * file of its own. Tests that use frame names load game/game.json first, because such names are
 * looked up in the shared frame cache.
 */
#include <functional>

#include "RenderFixture.h"

namespace rendertest {
namespace {

using engine::Size;
using engine::Sprite;
using SpriteTest = RenderTest;

// Every way of making a node from a picture or file that does not exist.
TEST_F(SpriteTest, AMissingPictureOrFileGivesNullEverywhere) {
    // With the sheet loaded, the frame name without prefix fails because of its missing folder and
    // not because the cache is empty.
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("game/game.json"));
    // The factories return different node types, so each is wrapped in a function that gives the
    // common base Ref, and one loop can check them all. They run only in that loop, after the
    // sheet is loaded.
    const struct {
        const char* name;
        std::function<engine::Ref*()> make;
    } cases[] = {
        {"sprite from a missing file", [] { return Sprite::create("ui/none.png"); }},
        {"sprite from a file that is not a PNG", [] { return Sprite::create("ui/notpng.png"); }},
        {"sprite from a frame name without prefix", [] { return Sprite::createWithSpriteFrameName("gezibg.png"); }},
        {"sprite from a null frame", [] { return Sprite::createWithSpriteFrame(nullptr); }},
        {"sprite from a null texture", [] { return Sprite::createWithTexture(nullptr); }},
        {"scale9 from a missing file", [] { return engine::Scale9Sprite::create("ui/none.png"); }},
        {"scale9 from a missing frame", [] { return engine::Scale9Sprite::createWithSpriteFrameName("ui/none.png"); }},
        {"bitmap label, missing font", [] { return engine::Label::createWithBMFont("fnt/none.fnt", "1"); }},
        {"bitmap label, no lineHeight", [] { return engine::Label::createWithBMFont("fnt/nolineheight.fnt", "1"); }},
        {"char map label, missing image", [] { return engine::Label::createWithCharMap("common/none.png", 21, 26, '0'); }},
        {"particles, missing descriptor", [] { return engine::ParticleSystemQuad::create("particle/none.plist"); }},
        {"particles, descriptor without life", [] { return engine::ParticleSystemQuad::create("particle/nolife.plist"); }},
        {"particles, descriptor not JSON", [] { return engine::ParticleSystemQuad::create("ui/notpng.png"); }},
        {"armature never loaded", [] { return engine::Armature::create("NewAnimation"); }},
        {"animate without animation", [] { return engine::Animate::create(nullptr); }},
    };
    for (const auto& c : cases) EXPECT_EQ(c.make(), nullptr) << c.name;
}

TEST_F(SpriteTest, ContentSizeIsThePictureSize) {
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("game/game.json"));
    Sprite* fromFrame = Sprite::createWithSpriteFrameName("game/cube200_line_2.png");
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getContentSize(), Size(16, 18));
    EXPECT_EQ(fromFrame->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(fromFrame->getPictureName(), "game/cube200_line_2.png");
    // The sprite shares the texture that loading the sheet put into the cache.
    EXPECT_EQ(fromFrame->getTexture(), textures()->getTextureForKey("game/game.png"));

    Sprite* fromFile = Sprite::create("ui/button.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getContentSize(), Size(30, 20));
    EXPECT_EQ(fromFile->getPictureName(), "ui/button.png");
    // A sprite made straight from a file has no frame, so callers must expect null here.
    EXPECT_EQ(fromFile->getSpriteFrame(), nullptr);

    // Changing the picture in place has to move size, name and frame together: 30 x 20 becomes 32
    // x 32 with the frame, then 30 x 20 again with the file, which also clears the frame.
    fromFile->setSpriteFrame("game/gezibg.png");
    EXPECT_EQ(fromFile->getContentSize(), Size(32, 32));
    EXPECT_EQ(fromFile->getPictureName(), "game/gezibg.png");
    fromFile->setTexture("ui/button.png");
    EXPECT_EQ(fromFile->getContentSize(), Size(30, 20));
    EXPECT_EQ(fromFile->getSpriteFrame(), nullptr);

    // Having no picture at all is valid, unlike naming one that is missing: the node exists, with
    // size 0 x 0 and an empty name.
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(empty->getPictureName(), "");
}

TEST_F(SpriteTest, AskingForAMissingPictureKeepsTheOneShown) {
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("game/game.json"));
    Sprite* sprite = Sprite::createWithSpriteFrameName("game/gezibg.png");
    ASSERT_NE(sprite, nullptr);
    logLines.clear();  // the sheet's bad rectangle
    sprite->setSpriteFrame("game/none.png");
    // The cast names the pointer overload, since setSpriteFrame also takes a frame name.
    // setTexture below has the same two forms.
    sprite->setSpriteFrame(static_cast<engine::SpriteFrame*>(nullptr));
    sprite->setTexture("ui/none.png");
    sprite->setTexture(static_cast<engine::Texture2D*>(nullptr));
    EXPECT_EQ(sprite->getPictureName(), "game/gezibg.png");
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    // Four calls give two lines, so the null pointers are ignored without a report.
    EXPECT_EQ(logLines.size(), 2u) << "the missing frame and the missing file are reported";
}

TEST_F(SpriteTest, TheSceneDumpNamesPicturesAndTexts) {
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("game/game.json"));
    scene->addChild(Sprite::createWithSpriteFrameName("game/gezibg.png"));
    scene->addChild(engine::Label::createWithSystemFont("Level 12", "Arial", 20));
    scene->addChild(engine::Scale9Sprite::create("ui/button.png"));
    // Only pieces of text are searched for, so the order and layout of the dump may change freely.
    // On a failure the whole dump is printed.
    const std::string dump = engine::introspect::dumpTree(scene);
    EXPECT_NE(dump.find("Sprite"), std::string::npos) << dump;
    EXPECT_NE(dump.find("picture=\"game/gezibg.png\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("text=\"Level 12\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("Scale9Sprite"), std::string::npos) << dump;
}

TEST_F(SpriteTest, Scale9SpriteStretchesToThePreferredSize) {
    engine::Scale9Sprite* box = engine::Scale9Sprite::create("ui/button.png");
    ASSERT_NE(box, nullptr);
    // Until a preferred size is set, it is that of the picture.
    EXPECT_EQ(box->getPreferredSize(), Size(30, 20));
    // The insets are a rectangle inside the picture that leaves a border of 4 on each side: 4 + 22
    // + 4 = 30 across and 4 + 12 + 4 = 20 down.
    box->setCapInsets(engine::Rect(4, 4, 22, 12));
    box->setPreferredSize(Size(300, 97));
    EXPECT_EQ(box->getContentSize(), Size(300, 97));
    // Stretching changes the content size only; the original size stays that of the picture.
    EXPECT_EQ(box->getOriginalSize(), Size(30, 20));
    EXPECT_EQ(box->getPictureName(), "ui/button.png");
}

}  // namespace
}  // namespace rendertest
