// What a step shows besides its hole: the tapping and dragging hands and the cat.
#include "app/AnimationManager.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/guide/NewbieGuideLayer.h"
#include "data/TutorialModels.h"
#include "engine/actions/Actions.h"
#include "engine/render/Armature.h"
#include "engine/render/ArmatureAnimation.h"
#include "engine/render/Sprite.h"

namespace {

constexpr float kHandScale = 0.8f;

engine::Sprite* hand(const char* name) {
    return ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_ANIMATION + name);
}

}  // namespace

// The open hand comes in from below right, then presses for a second, and again while the step
// asks for the tap.
void NewbieGuideLayer::showNewBieHandClick(const engine::Vec2& pos) {
    engine::Sprite* open = hand("guideelem1.png");
    if (!open) return;
    // The anchor is the picture's top left corner, so that corner lands on the target. For a
    // target of (200, 300) the hand starts at (300, 200).
    open->setAnchorPoint(engine::Vec2(0, 1));
    open->setScale(kHandScale);
    open->setPosition(engine::Vec2(pos.x + 100, pos.y - 100));
    addChild(open, 0, kTapHandTag);
    open->runAction(engine::Sequence::create({engine::MoveTo::create(1.0f, pos), engine::RotateBy::create(0.1f, 10),
                                              engine::CallFunc::create([this] { showNewBieHandClick1(); })}));
}

// Swaps the open hand for the pressed one. The stages find each other's hand by tag, as no pointer
// is kept; a missing hand or picture simply ends the loop.
void NewbieGuideLayer::showNewBieHandClick1() {
    engine::Node* open = getChildByTag(kTapHandTag);
    if (!open) return;
    // Read before the removal, because the node may not outlive it.
    const engine::Vec2 pos = open->getPosition();
    open->removeFromParent();
    engine::Sprite* pressed = hand("guideelem2.png");
    if (!pressed) return;
    pressed->setAnchorPoint(engine::Vec2(0, 1));
    pressed->setScale(kHandScale);
    pressed->setPosition(pos);
    addChild(pressed, 0, kPressedHandTag);
    pressed->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { showNewBieHandClick2(); })}));
}

void NewbieGuideLayer::showNewBieHandClick2() {
    engine::Node* pressed = getChildByTag(kPressedHandTag);
    if (!pressed) return;
    const engine::Vec2 pos = pressed->getPosition();
    pressed->removeFromParent();
    // The pressed hand stood on the target itself, so the next round aims at the same point and
    // the loop does not drift.
    if (tapHand_) showNewBieHandClick(pos);
}

// Reads points[0] and points[1] unchecked; buildTouchShow lets only lists of exactly two points
// through.
void NewbieGuideLayer::showDragHand(const std::vector<engine::Vec2>& points) {
    engine::Sprite* drag = hand("guideelem2.png");
    if (!drag) return;
    drag->setScale(kHandScale);
    drag->setOpacity(0);
    drag->setAnchorPoint(engine::Vec2(0.2f, 0.8f));
    addChild(drag);
    // The hand is transparent while it jumps to the first point, so only the one-second drag is
    // seen. A round takes 0.1 + 0.1 + 1 + 0.1 + 2 = 3.3 seconds.
    drag->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(0.1f, points[0]), engine::FadeIn::create(0.1f), engine::MoveTo::create(1.0f, points[1]),
         engine::FadeOut::create(0.1f), engine::DelayTime::create(2.0f)})));
}

void NewbieGuideLayer::showCat(const NewbieElem& elem) {
    if (engine::Armature* cat = AnimationManager::getInstance()->getCatAnimation(0)) {
        addChild(cat);
        cat->getAnimation()->play(elem.param1);
        // Here param2 is a place written "x;y"; a text that does not read puts the cat at (0, 0).
        cat->setPosition(getVec2FromString(elem.param2));
    }
}
