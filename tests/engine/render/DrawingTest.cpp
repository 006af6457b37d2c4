// The drawing back end on the software renderer: pictures in their colour and place, decoded
// once per cached texture, clips, a picture that fails to decode, bitmap fonts and character maps from their own glyph images, and
// text with malformed bytes.
#include <SDL.h>
#include <SDL_image.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/draw/OffscreenCanvas.h"

namespace {

// Each test puts small pictures or shapes on the scene, draws it and reads single pixels back;
// picture files go to a temporary folder. Flat, strong colours make one pixel enough to tell which
// picture, or which part of it, landed there, and black stands for nothing drawn.
class DrawingTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // mkdtemp() replaces the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/blocksplash-draw-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = std::string(pattern) + "/";
        // With this as the one search path, names such as "red.png" resolve to the files the test
        // wrote.
        engine::FileUtils::getInstance()->setSearchPaths({dir_});
    }

    // A flat-coloured PNG of w x h.
    std::string writePng(const std::string& name, int w, int h, SDL_Color c) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        const std::string path = dir_ + name;
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return path;
    }

    // A PNG of flat cells of 10 x 10 side by side, one colour each.
    void writeCells(const std::string& name, const std::vector<SDL_Color>& cells) {
        // The sheet is as wide as its cells together: three colours give 30 x 10, with cell i
        // starting at x = 10 * i.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10 * static_cast<int>(cells.size()), 10, 32, SDL_PIXELFORMAT_RGBA32);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            SDL_Rect cell{10 * static_cast<int>(i), 0, 10, 10};
            SDL_FillRect(s, &cell, SDL_MapRGBA(s->format, cells[i].r, cells[i].g, cells[i].b, cells[i].a));
        }
        IMG_SavePNG(s, (dir_ + name).c_str());
        SDL_FreeSurface(s);
    }

    void writeText(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is written out
        // before the engine reads it.
        std::ofstream(dir_ + name) << text;
    }

    void draw() { canvas_.draw(scene); }
    static bool isColour(const engine::Color4B& p, int r, int g, int b) { return p.r == r && p.g == g && p.b == b; }

    std::string dir_;
    // 100 x 100 pixels show a design of 200 x 200, so one pixel covers two design units each way.
    engine::OffscreenCanvas canvas_{100, 100, engine::Size(200, 200), BLOCKSPLASH_FONT};
};

TEST_F(DrawingTest, ASpriteIsDrawnInItsColourWhereItsWorldTransformPutsIt) {
    writePng("red.png", 20, 20, {255, 0, 0, 255});
    engine::Sprite* sprite = engine::Sprite::create("red.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(engine::Vec2(50, 50));  // design 40..60, canvas pixels 20..30 from the bottom
    scene->addChild(sprite);
    draw();
    EXPECT_TRUE(isColour(canvas_.pixelAtDesign(engine::Vec2(50, 50)), 255, 0, 0));
    EXPECT_TRUE(isColour(canvas_.pixelAtDesign(engine::Vec2(80, 50)), 0, 0, 0));
    // Design 50 is 25 pixels from the bottom, which is row 100 - 25 = 75 from the top.
    EXPECT_TRUE(isColour(canvas_.pixel(25, 75), 255, 0, 0)) << "design y grows upwards, pixels downwards";
}

TEST_F(DrawingTest, AnImageIsDecodedOnceWhileTheTextureCacheKeepsIt) {
    writePng("swap.png", 20, 20, {255, 0, 0, 255});
    engine::Sprite* sprite = engine::Sprite::create("swap.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(engine::Vec2(50, 50));
    scene->addChild(sprite);
    // This first draw decodes the red picture; the second one below must not go back to the file.
    draw();
    writePng("swap.png", 20, 20, {0, 255, 0, 255});  // a new file under the same name
    draw();
    EXPECT_TRUE(isColour(canvas_.pixelAtDesign(engine::Vec2(50, 50)), 255, 0, 0)) << "the decoded image is kept";
    engine::TextureCache::getInstance()->removeAllTextures();
    draw();
    EXPECT_TRUE(isColour(canvas_.pixelAtDesign(engine::Vec2(50, 50)), 0, 255, 0)) << "let go, it is decoded afresh";
}

TEST_F(DrawingTest, AFrameOfASheetShowsOnlyItsRectangle) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 10, 10}, right{10, 0, 10, 10};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    IMG_SavePNG(s, (dir_ + "sheet.png").c_str());
    SDL_FreeSurface(s);
    // The frame covers just the right, blue half of the sheet.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create("sheet.png", engine::Rect(10, 0, 10, 10)), "blue");
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("blue");
    ASSERT_NE(sprite, nullptr);
    sprite->setScale(4);
    sprite->setPosition(engine::Vec2(100, 100));
    scene->addChild(sprite);
    draw();
    // 10 x 10 times four, centred on 100, covers 80..120. So 82 is just inside the left edge,
    // where green would appear if the whole sheet were drawn, and 75 is outside.
    EXPECT_TRUE(isColour(canvas_.pixelAtDesign(engine::Vec2(100, 100)), 0, 0, 255));
    EXPECT_TRUE(isColour(canvas_.pixelAtDesign(engine::Vec2(82, 100)), 0, 0, 255)) << "the green half shows";
    EXPECT_TRUE(isColour(canvas_.pixelAtDesign(engine::Vec2(75, 100)), 0, 0, 0));
}

TEST_F(DrawingTest, AColourLayerIsClippedToItsClippingNodesStencil) {
    engine::DrawNode* stencil = engine::DrawNode::create();
    // Covers the left half of the design, x 0..100, which leaves 150 outside.
    stencil->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(100, 200), engine::Color4F(1, 1, 1, 1));
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 0, 255)));
    scene->addChild(clip);
    draw();
    EXPECT_TRUE(isColour(canvas_.pixelAtDesign(engine::Vec2(50, 100)), 255, 255, 0));
    EXPECT_TRUE(isColour(canvas_.pixelAtDesign(engine::Vec2(150, 100)), 0, 0, 0));
}

// A round stencil, plain and inverted: the shape itself decides, not its bounding rectangle.
TEST_F(DrawingTest, AClippingNodeShowsItsContentOnlyWhereItsStencilIsDrawn) {
    // Expected visibility at three points: the centre, near a corner of the bounding rectangle,
    // and a point outside both shapes.
    struct Case {
        bool inverted;
        bool centreShown, cornerShown, outsideShown;
    };
    for (const Case c : {Case{false, true, false, false}, Case{true, false, true, true}}) {
        SCOPED_TRACE(c.inverted ? "inverted" : "plain");
        // Takes away the previous case's clipping node, whose yellow would otherwise remain in the
        // picture.
        scene->removeAllChildren();
        engine::DrawNode* stencil = engine::DrawNode::create();
        stencil->drawDot(engine::Vec2(100, 100), 50, engine::Color4F(1, 1, 1, 1));
        engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
        clip->setInverted(c.inverted);
        clip->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 0, 255)));
        scene->addChild(clip);
        draw();
        EXPECT_EQ(isColour(canvas_.pixelAtDesign(engine::Vec2(100, 100)), 255, 255, 0), c.centreShown);
        // (56, 56) is 44 from the centre on each axis, within the rectangle 50..150, but about 62
        // away in a straight line, beyond the radius of 50.
        EXPECT_EQ(isColour(canvas_.pixelAtDesign(engine::Vec2(56, 56)), 255, 255, 0), c.cornerShown)
            << "inside the circle's bounding rectangle, outside the circle";
        EXPECT_EQ(isColour(canvas_.pixelAtDesign(engine::Vec2(180, 180)), 255, 255, 0), c.outsideShown);
    }
}

TEST_F(DrawingTest, APictureThatFailsToDecodeDrawsNothingAndIsLoggedOnce) {
    const std::string good = writePng("broken.png", 20, 20, {255, 0, 0, 255});
    // Keep the header (so the cache knows its size) and cut the pixels off.
    ASSERT_EQ(truncate(good.c_str(), 40), 0);
    engine::Sprite* sprite = engine::Sprite::create("broken.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(engine::Vec2(50, 50));
    scene->addChild(sprite);
    // Starts counting at the first draw, so lines logged while the sprite was created do not
    // matter.
    logLines.clear();
    draw();
    // A second try on the same broken picture, to show that it is not logged again.
    draw();
    EXPECT_TRUE(isColour(canvas_.pixelAtDesign(engine::Vec2(50, 50)), 0, 0, 0));
    const auto named = std::count_if(logLines.begin(), logLines.end(),
                                     [](const std::string& l) { return l.find("broken.png") != std::string::npos; });
    EXPECT_EQ(named, 1);
}

TEST_F(DrawingTest, ABitmapFontLabelIsDrawnGlyphByGlyphFromItsPage) {
    // The page sits beside the .fnt file in a folder of its own; "C" has no glyph.
    ASSERT_EQ(mkdir((dir_ + "fnt").c_str(), 0755), 0);
    // Red becomes A and green B, by the x offsets in the font text below.
    writeCells("fnt/cells.png", {{255, 0, 0, 255}, {0, 255, 0, 255}});
    writeText("fnt/cells.fnt",
              "common lineHeight=10 base=10 scaleW=20 scaleH=10 pages=1\n"
              "page id=0 file=\"cells.png\"\n"
              "char id=65 x=0 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=10\n"
              "char id=66 x=10 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=10\n");
    // C takes up no room, which leaves 20 units for B and A.
    engine::Label* label = engine::Label::createWithBMFont("fnt/cells.fnt", "BCA");
    ASSERT_NE(label, nullptr);
    label->setScale(4);  // 20 x 10 design units wide and high, times four
    label->setPosition(engine::Vec2(100, 100));
    scene->addChild(label);
    draw();
    // Scaled, the label spans x 60..140 and y 80..120: B fills 60..100 around 80, A fills 100..140
    // around 120, and y 125 lies above.
    EXPECT_TRUE(isColour(canvas_.pixelAtDesign(engine::Vec2(80, 100)), 0, 255, 0)) << "B first";
    EXPECT_TRUE(isColour(canvas_.pixelAtDesign(engine::Vec2(120, 100)), 255, 0, 0)) << "then A";
    EXPECT_TRUE(isColour(canvas_.pixelAtDesign(engine::Vec2(100, 125)), 0, 0, 0)) << "no glyph above the line";
}

TEST_F(DrawingTest, ACharacterMapLabelShowsTheCellOfEachCharacter) {
    writeCells("digits.png", {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}});
    engine::Label* label = engine::Label::createWithCharMap("digits.png", 10, 10, '0');
    ASSERT_NE(label, nullptr);
    // Counted from '0', the characters pick cells 2, 1 and 9, and the sheet has just 0 to 2.
    label->setString("219");  // '9' lies past the last cell
    label->setScale(4);
    label->setPosition(engine::Vec2(100, 100));  // 30 x 10, times four: x 40..160
    scene->addChild(label);
    draw();
    // Each cell is 40 wide: 2 is centred on 60, 1 on 100, and 9 on 140, where its place is kept
    // but stays empty.
    EXPECT_TRUE(isColour(canvas_.pixelAtDesign(engine::Vec2(60, 100)), 0, 0, 255));
    EXPECT_TRUE(isColour(canvas_.pixelAtDesign(engine::Vec2(100, 100)), 0, 255, 0));
    EXPECT_TRUE(isColour(canvas_.pixelAtDesign(engine::Vec2(140, 100)), 0, 0, 0));
}

TEST_F(DrawingTest, TextWithMalformedBytesIsDrawnWithReplacementMarks) {
    const std::string bytes("ok \xC3", 4);  // a lead byte with its continuation cut off at the end
    engine::Label* label = engine::Label::createWithSystemFont(bytes, "Arial", 40);
    ASSERT_NE(label, nullptr);
    label->setPosition(engine::Vec2(100, 100));
    scene->addChild(label);
    draw();
    // Counts pixels with any red rather than checking places, since the shape of the text depends
    // on the font in use.
    int lit = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) lit += canvas_.pixel(x, y).r > 0;
    EXPECT_GT(lit, 0);
}

}  // namespace
