#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/MaskLayer.h"
#include "app/ResourceConfig.h"
#include "engine/core/Director.h"
#include "engine/core/Introspection.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "support/AppFixture.h"

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

class MaskLayerTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ResourceConfig::getInstance()->bindAllPlistFile();
        director()->runWithScene(Controller::getInstance()->getSceneWithIndex(SCENE_MAIN, 1));
        step();
        mainLayer = director()->getRunningScene()->getChildByTag(0);
        ASSERT_NE(mainLayer, nullptr);
        auto* button = engine::ui::Button::create();
        button->setContentSize({200, 100});
        button->setPosition(engine::Vec2(150, 200));
        button->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::BEGAN) ++screenTouches;
        });
        mainLayer->addChild(button);
    }
    void TearDown() override {
        MaskLayer::detach();
        engine::SpriteFrameCache::destroyInstance();
        AppFixture::TearDown();
    }

    engine::Node* mainLayer = nullptr;
    int screenTouches = 0;
};

TEST_F(MaskLayerTest, AttachGoesOverTheMainLayerOnceAndOneDetachRemovesIt) {
    MaskLayer::attach(MaskLayer::kWaiting);
    MaskLayer* overlay = MaskLayer::current();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), mainLayer);
    EXPECT_EQ(overlay->getLocalZOrder(), 65535);
    MaskLayer::attach(MaskLayer::kWaiting);
    EXPECT_EQ(MaskLayer::current(), overlay);
    EXPECT_EQ(mainLayer->getChildrenCount(), 2u);

    MaskLayer::detach();
    EXPECT_EQ(MaskLayer::current(), nullptr);
    EXPECT_EQ(mainLayer->getChildrenCount(), 1u);
    MaskLayer::detach();
}

TEST_F(MaskLayerTest, WaitingOverlaySwallowsTouchesAndItsCloseButtonFadesInAfterFiveSeconds) {
    MaskLayer::attach(MaskLayer::kWaiting);
    step();
    tap({150, 200});
    EXPECT_EQ(screenTouches, 0);

    engine::ui::Button* close = MaskLayer::current()->getCloseButton();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(engine::introspect::worldPosition(close), engine::Vec2(720 * 0.65f + 50, 640 + 50));
    EXPECT_EQ(close->getOpacity(), 0);
    step(298);  // 5 s after the attach
    EXPECT_EQ(close->getOpacity(), 0);
    stepSeconds(1.0);
    EXPECT_EQ(close->getOpacity(), 255);

    tapNode(close);
    EXPECT_EQ(MaskLayer::current(), nullptr);
    step();
    tap({150, 200});
    EXPECT_EQ(screenTouches, 1);
    MaskLayer::detach();  // a late reply
}

TEST_F(MaskLayerTest, FourCubesHopInTurn) {
    MaskLayer::attach(MaskLayer::kWaiting);
    int cubes = 0;
    MaskLayer::current()->visitInDrawOrder([&](engine::Node* node) { cubes += std::string(node->typeName()) == "Sprite"; });
    EXPECT_EQ(cubes, 4);
}

TEST_F(MaskLayerTest, CubesOnlyOverlayNeitherDimsNorBlocks) {
    MaskLayer::attach(MaskLayer::kCubesOnly);
    ASSERT_NE(MaskLayer::current(), nullptr);
    EXPECT_EQ(MaskLayer::current()->getChildrenCount(), 4u);
    EXPECT_EQ(MaskLayer::current()->getCloseButton(), nullptr);
    step();
    tap({150, 200});
    EXPECT_EQ(screenTouches, 1);
}

TEST_F(MaskLayerTest, ReplacingTheSceneForgetsTheOverlay) {
    MaskLayer::attach(MaskLayer::kWaiting);
    Controller::getInstance()->replaceScene(SCENE_MAIN, 1);
    step(2);
    EXPECT_EQ(MaskLayer::current(), nullptr);
    MaskLayer::detach();
    MaskLayer::attach(MaskLayer::kWaiting);
    ASSERT_NE(MaskLayer::current(), nullptr);
    EXPECT_EQ(MaskLayer::current()->getParent(), director()->getRunningScene()->getChildByTag(0));
}

}  // namespace
