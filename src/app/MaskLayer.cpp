/*
 * Shows and removes the single waiting overlay of the running scene. attach() builds the overlay
 * for the requested type, hangs it on the scene's main layer and remembers it in one file-wide
 * pointer; detach() and the close button take it down again. That pointer alone decides whether an
 * overlay is up, so it is cleared on both ways out: by detach() and by the destructor.
 */
#include "app/MaskLayer.h"

#include <string>

#include "app/MaskingLayer.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {

// Not an owner: the node tree keeps the overlay alive, this only points at it.
MaskLayer* g_current = nullptr;

// The hopping cubes, left to right, and where each stands as a fraction of the window width.
struct Cube {
    const char* picture;
    float widthFraction;
};
constexpr Cube kCubes[] = {
    {"cube_super_click_0.png", 0.35f},
    {"cube200_click_0.png", 0.45f},
    {"cube201_click_0.png", 0.55f},
    {"cube204_click_0.png", 0.65f},
};
constexpr float kHopSeconds = 0.3f;
constexpr float kHopHeight = 10.f;
constexpr float kStaggerSeconds = 0.1f;
constexpr float kCloseOffset = 50.f;
constexpr float kCloseFadeSeconds = 1.f;

std::string cubePicture(const Cube& cube) { return PathConfig::RES_GAME + cube.picture; }

engine::Vec2 cubePosition(const Cube& cube) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    return engine::Vec2(window.width * cube.widthFraction, window.height * 0.5f);
}

}  // namespace

MaskLayer::~MaskLayer() {
    // The overlay also goes away with its scene; the remembered pointer must not outlive it.
    if (g_current == this) g_current = nullptr;
}

MaskLayer* MaskLayer::current() { return g_current; }

void MaskLayer::attach(uint8_t type) {
    if (g_current) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    MaskLayer* overlay = scene ? create() : nullptr;
    if (!overlay) return;
    // Any other type leaves the overlay empty, yet it still becomes the current one and keeps a
    // second attach() out.
    if (type == kWaiting)
        overlay->buildWaiting();
    else if (type == kCubesOnly)
        overlay->buildCubesOnly();
    // A scene without children carries the overlay itself.
    engine::Node* mainLayer = scene->getChildren().empty() ? scene : scene->getChildren().front();
    mainLayer->addChild(overlay, kZOrder);
    g_current = overlay;
}

void MaskLayer::detach() {
    if (!g_current) return;
    MaskLayer* overlay = g_current;
    // Cleared before the removal, which may destroy the overlay; whatever runs during the removal
    // already sees that none is attached.
    g_current = nullptr;
    overlay->removeFromParentAndCleanup(true);
}

// The event type is not looked at, so the first event the button reports already takes the overlay
// down.
void MaskLayer::onCloseBtn(engine::Ref*, engine::ui::Widget::TouchEventType) { detach(); }

void MaskLayer::buildWaiting() {
    MaskingLayer* blocker = MaskingLayer::create();
    addChild(blocker);
    // The blocker's own opacity is 1 of 255, so the dimming comes from this black layer at alpha
    // 150.
    blocker->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 150)));

    int index = 0;
    for (const Cube& cube : kCubes) {
        engine::Sprite* sprite = ToolFunc::getSpriteFromLoadedPlist(cubePicture(cube));
        const float before = kStaggerSeconds * index;
        // The two waits add up to 0.4 s for each cube, so with the hop every round lasts 0.7 s and
        // the wave stays in step however often it repeats. The second cube waits 0.1 s, hops 0.3 s
        // and waits 0.3 s.
        const float after = kStaggerSeconds * (4 - index);
        // Counted before the check for a missing picture, so the other cubes keep their turn in
        // the wave.
        ++index;
        if (!sprite) continue;
        sprite->setPosition(cubePosition(cube));
        auto* hop = engine::Sequence::create({engine::DelayTime::create(before),
                                              engine::JumpBy::create(kHopSeconds, engine::Vec2(), kHopHeight, 1),
                                              engine::DelayTime::create(after)});
        sprite->runAction(engine::RepeatForever::create(hop));
        blocker->addChild(sprite);
    }

    const std::string close = PathConfig::RES_UI + "Commonres/icon/button_x_0.png";
    closeButton_ = engine::ui::Button::create(close, close, close, engine::ui::TextureResType::PLIST);
    if (!closeButton_) return;
    const engine::Vec2 lastCube = cubePosition(kCubes[3]);
    // Up and to the right of the last cube: in a window of 1000 by 600 that cube stands at (650,
    // 300) and the button at (700, 350).
    closeButton_->setPosition(engine::Vec2(lastCube.x + kCloseOffset, lastCube.y + kCloseOffset));
    closeButton_->setOpacity(0);
    closeButton_->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onCloseBtn(sender, type); });
    // Drawn above the blocker as its child; beside or below it, the blocker would claim the
    // button's touches.
    blocker->addChild(closeButton_);
    closeButton_->runAction(engine::Sequence::createWithTwoActions(engine::DelayTime::create(kCloseDelaySeconds),
                                                                   engine::FadeIn::create(kCloseFadeSeconds)));
}

// No MaskingLayer here, so this kind neither dims the screen nor claims touches.
void MaskLayer::buildCubesOnly() {
    for (const Cube& cube : kCubes) {
        auto* image = engine::ui::ImageView::create(cubePicture(cube), engine::ui::TextureResType::PLIST);
        if (!image) continue;
        image->setPosition(cubePosition(cube));
        addChild(image);
    }
}
