/*
 * Runs the waiting overlay inside a real scene and drives it with frames and simulated taps. SetUp
 * builds a scene through the Controller's factory, finds its layer by tag 0 and puts a
 * touch-counting button on it. Each test then attaches an overlay and judges it by
 * MaskLayer::current(), by its nodes, or by which touches still reach that layer. The current
 * overlay is static state that outlives a test, so TearDown detaches it before the rest is taken
 * apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Controller.h"
#include "app/MaskLayer.h"
#include "app/ResourceConfig.h"
#include "engine/core/Director.h"
#include "engine/core/Introspection.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "support/engine/AppFixture.h"

namespace {

// Fetched anew on each call instead of being kept, so no test holds a director pointer of its own.
engine::Director* director() { return engine::Director::getInstance(); }

// Scene 4 as the overlay sees it: a scene whose home map layer is its child with tag 0.
BasicScene* createHomeScene(int) {
    // A null from createAndInit is passed on as it is. In addChild the first 0 is the z-order and
    // the second the tag that the tests search by.
    auto* scene = engine::createAndInit<BasicScene>();
    if (scene) scene->addChild(engine::Layer::create(), 0, 0);
    return scene;
}

// Leaves every test with a running scene whose layer holds one button, so the overlay's effect
// shows as a change in screenTouches.
class MaskLayerTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ResourceConfig::getInstance()->bindAllPlistFile();
        // The factory has to be in place before the next line asks the Controller for the scene.
        Controller::getInstance()->setSceneFactory(SCENE_MAIN, createHomeScene);
        director()->runWithScene(Controller::getInstance()->getSceneWithIndex(SCENE_MAIN, 1));
        step();
        mainLayer = director()->getRunningScene()->getChildByTag(0);
        // A fatal failure in SetUp skips the test body, so no test goes on with a null layer,
        // while TearDown still runs.
        ASSERT_NE(mainLayer, nullptr);
        auto* button = engine::ui::Button::create();
        button->setContentSize({200, 100});
        button->setPosition(engine::Vec2(150, 200));
        // Counting BEGAN alone makes one tap count once, although its end is reported to the
        // listener as well.
        button->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::BEGAN) ++screenTouches;
        });
        mainLayer->addChild(button);
    }
    void TearDown() override {
        // Also runs after tests that have already closed their overlay, so detach has to accept
        // that none is attached.
        MaskLayer::detach();
        Controller::getInstance()->setSceneFactory(SCENE_MAIN, nullptr);
        engine::SpriteFrameCache::destroyInstance();
        AppFixture::TearDown();
    }

    // Points into the scene made by SetUp and doesn't own the layer; it must not be used once that
    // scene has been replaced.
    engine::Node* mainLayer = nullptr;
    int screenTouches = 0;
};

TEST_F(MaskLayerTest, AttachGoesOverTheMainLayerOnceAndOneDetachRemovesIt) {
    MaskLayer::attach(MaskLayer::kWaiting);
    MaskLayer* overlay = MaskLayer::current();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), mainLayer);
    // The button was added with the default order, so this value puts the overlay above it.
    EXPECT_EQ(overlay->getLocalZOrder(), 65535);
    MaskLayer::attach(MaskLayer::kWaiting);
    EXPECT_EQ(MaskLayer::current(), overlay);
    // Two children are the button and one overlay; a second attach that added another would make
    // three.
    EXPECT_EQ(mainLayer->getChildrenCount(), 2u);

    MaskLayer::detach();
    EXPECT_EQ(MaskLayer::current(), nullptr);
    EXPECT_EQ(mainLayer->getChildrenCount(), 1u);
    // Nothing is attached any more, and this call has to pass without harm.
    MaskLayer::detach();
}

TEST_F(MaskLayerTest, WaitingOverlaySwallowsTouchesAndItsCloseButtonFadesInAfterFiveSeconds) {
    MaskLayer::attach(MaskLayer::kWaiting);
    step();
    tap({150, 200});
    EXPECT_EQ(screenTouches, 0);

    engine::ui::Button* close = MaskLayer::current()->getCloseButton();
    ASSERT_NE(close, nullptr);
    // With these numbers the button stands at (518, 690), given in world coordinates and not
    // relative to the overlay.
    EXPECT_EQ(engine::introspect::worldPosition(close), engine::Vec2(720 * 0.65f + 50, 640 + 50));
    EXPECT_EQ(close->getOpacity(), 0);
    // At 60 frames a second 5 s are 300 frames; these 298 come on top of the frames already run
    // above, so the button is still fully transparent at the end of the wait.
    step(298);  // 5 s after the attach
    EXPECT_EQ(close->getOpacity(), 0);
    // One more second is enough for the whole fade, from opacity 0 to 255.
    stepSeconds(1.0);
    EXPECT_EQ(close->getOpacity(), 255);

    tapNode(close);
    EXPECT_EQ(MaskLayer::current(), nullptr);
    step();
    tap({150, 200});
    EXPECT_EQ(screenTouches, 1);
    MaskLayer::detach();  // a late reply
}

// The close button takes the overlay down on the first touch: that touch is the overlay's, and the
// screen below hears nothing of it, neither its beginning nor its end.
TEST_F(MaskLayerTest, TheTouchThatClosesTheOverlayNeverReachesTheScreenBelow) {
    MaskLayer::attach(MaskLayer::kWaiting);
    // Covers the 5 s wait and the fade after it, so the close button is fully shown when it is
    // tapped.
    stepSeconds(6.1);
    engine::ui::Button* close = MaskLayer::current()->getCloseButton();
    ASSERT_NE(close, nullptr);
    const engine::Vec2 spot = engine::introspect::worldPosition(close);
    std::vector<engine::ui::Widget::TouchEventType> heard;
    // Placed at the close button's own position and larger than a fingertip's offset, so the same
    // tap would hit it if the overlay let the touch through.
    auto* below = engine::ui::Button::create();
    below->setContentSize({300, 300});
    below->setPosition(spot);
    below->addTouchEventListener([&heard](engine::Ref*, engine::ui::Widget::TouchEventType type) { heard.push_back(type); });
    mainLayer->addChild(below);
    step();

    tap(spot);
    EXPECT_EQ(MaskLayer::current(), nullptr);
    EXPECT_TRUE(heard.empty()) << heard.size() << " touch events reached the screen below";
    step();
    tap(spot);
    EXPECT_FALSE(heard.empty()) << "with the overlay gone the screen hears its touches again";
}

// Each cube hops 10 units once every 0.7 s, 0.1 s after its left neighbour.
TEST_F(MaskLayerTest, FourCubesHopInTurn) {
    MaskLayer::attach(MaskLayer::kWaiting);
    std::vector<engine::Node*> cubes;
    // Collecting by type name and then requiring exactly four proves that the overlay holds no
    // other plain Sprite. Draw order also has to run from left to right, because the index is used
    // as the cube's place below.
    MaskLayer::current()->visitInDrawOrder([&](engine::Node* node) {
        if (std::string(node->typeName()) == "Sprite") cubes.push_back(node);
    });
    ASSERT_EQ(cubes.size(), 4u);
    const float rest = 1280 * 0.5f;
    const float widths[] = {0.35f, 0.45f, 0.55f, 0.65f};
    // The four x positions come to 252, 324, 396 and 468, all at height 640.
    for (std::size_t i = 0; i < cubes.size(); ++i) EXPECT_EQ(cubes[i]->getPosition(), engine::Vec2(720 * widths[i], rest));

    // The frames in which each cube is at the top of a hop, over 1.5 s.
    std::vector<std::vector<int>> tops(cubes.size());
    std::vector<float> highest(cubes.size(), 0.f);
    for (int frame = 0; frame < 90; ++frame) {
        step();
        for (std::size_t i = 0; i < cubes.size(); ++i) {
            const float height = cubes[i]->getPositionY() - rest;
            highest[i] = std::max(highest[i], height);
            // The limit sits just under the full 10 units, so only the frame at the very top of a
            // hop is recorded.
            if (height > 9.9f) tops[i].push_back(frame);
        }
    }
    for (std::size_t i = 0; i < cubes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(highest[i], 10.f, 1e-3f);
        // If the first cube tops out at frame p, the fourth reaches its second top at p + 18 + 42,
        // inside the 90 frames, while a third top of the first cube, at p + 84, has to fall
        // outside.
        ASSERT_EQ(tops[i].size(), 2u);
        EXPECT_EQ(tops[i][0] - tops[0][0], 6 * static_cast<int>(i));  // 0.1 s per cube
        EXPECT_EQ(tops[i][1] - tops[i][0], 42);                         // 0.7 s per round
    }
}

TEST_F(MaskLayerTest, CubesOnlyOverlayNeitherDimsNorBlocks) {
    MaskLayer::attach(MaskLayer::kCubesOnly);
    ASSERT_NE(MaskLayer::current(), nullptr);
    // The cubes are the only children here: there is no close button, and the tap below goes
    // through to the screen's button.
    EXPECT_EQ(MaskLayer::current()->getChildrenCount(), 4u);
    EXPECT_EQ(MaskLayer::current()->getCloseButton(), nullptr);
    step();
    tap({150, 200});
    EXPECT_EQ(screenTouches, 1);
}

TEST_F(MaskLayerTest, ReplacingTheSceneForgetsTheOverlay) {
    MaskLayer::attach(MaskLayer::kWaiting);
    Controller::getInstance()->replaceScene(SCENE_MAIN, 1);
    // Gives the director frames to change scenes; the overlay goes with the old one, and current()
    // must then be null and not a stale pointer.
    step(2);
    EXPECT_EQ(MaskLayer::current(), nullptr);
    MaskLayer::detach();
    MaskLayer::attach(MaskLayer::kWaiting);
    ASSERT_NE(MaskLayer::current(), nullptr);
    // The fixture's mainLayer belongs to the replaced scene, so the new layer is looked up through
    // the director.
    EXPECT_EQ(MaskLayer::current()->getParent(), director()->getRunningScene()->getChildByTag(0));
}

}  // namespace
