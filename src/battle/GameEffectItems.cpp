/*
 * Plays the pictures for using a battle item, for the line boosters and for an item being gained.
 * A use arrives at onDaoJuBeginUsed, which chooses the animation by the item the menu has in use;
 * the animations ask the menu for that item again. The big picture hangs on itemPanel_:
 * AddStepCartoon creates it, littleStarPlay bursts stars on it, and cartoonLayerEnd removes it and
 * clears the pointer. The loose icons added straight to this layer remove themselves at the end of
 * their sequences.
 */
#include "app/AnimationManager.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/BattleItemBtn.h"
#include "battle/GameEffectLayer.h"
#include "battle/GameMenuLayer.h"
#include "battle/ItemName.h"
#include "battle/StarBurst.h"
#include "data/ItemModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"

namespace {

const char* const kStarsKey = "littleStarPlay";
constexpr float kStarRadius = 500;

// A null target, or one that isn't a node, gives the default point.
engine::Vec2 worldOf(engine::Ref* target) {
    auto* node = dynamic_cast<engine::Node*>(target);
    return node ? ToolFunc::getNodeWorldPos(node) : engine::Vec2();
}

}  // namespace

// By the display's chosen item: the hammer and the magic cube strike their target, undo and five
// more moves show their big picture, the others only animate their button.
void GameEffectLayer::onDaoJuBeginUsed(engine::Ref* sender) {
    // The animations started below use menu_ without testing it again, so they depend on this
    // return.
    if (!menu_) return;
    switch (menu_->getCurrentUsedDjId()) {
        case ITEM_HAMMER:
        case ITEM_MAGIC_CUBE: MagicStickCartoon(sender); break;
        case ITEM_UNDO:
        case ITEM_ADD_STEPS: AddStepCartoon(); break;
        case ITEM_FREE_SWAP:
        case ITEM_RESHUFFLE:
        case ITEM_KITCHEN_TIMER: itemUseCartoon(); break;
        default: break;
    }
}

// Besides animating the button, it returns the place from which the item's icon starts. If the
// menu or the button is missing, the callers go on with the default point.
engine::Vec2 GameEffectLayer::playUsedButton(int itemId) const {
    BattleItemBtn* button = menu_ ? menu_->getBattleBtn(itemId) : nullptr;
    if (!button) return engine::Vec2();
    button->usedCartoon();
    return ToolFunc::getNodeWorldPos(button);
}

engine::Sprite* GameEffectLayer::itemIcon(int itemId) const {
    return ToolFunc::getSpriteFromLoadedPlist(ItemModel::getInstance()->getItemIcon(static_cast<uint32_t>(itemId)));
}

void GameEffectLayer::MagicStickCartoon(engine::Ref* target) {
    const int item = menu_->getCurrentUsedDjId();
    const engine::Vec2 start = playUsedButton(item);
    const engine::Vec2 end = worldOf(target);
    if (engine::Sprite* flying = itemIcon(item)) {
        // World points serve as positions in this layer, which holds only while the layer itself
        // is neither moved nor scaled in the world.
        flying->setPosition(start);
        addChild(flying);
        flying->runAction(engine::Sequence::create({engine::MoveTo::create(0.5f, end), engine::RemoveSelf::create()}));
    }
    if (engine::Sprite* strike = itemIcon(item)) {
        strike->setPosition(end);
        strike->setScale(1.5f);
        strike->setOpacity(130);
        addChild(strike);
        strike->runAction(engine::Sequence::create({engine::ScaleTo::create(0.1f, 0.7f), engine::ScaleTo::create(0.4f, 1.0f)}));
        // Runs beside the scaling above. Both last 0.1 + 0.4 = 0.5 s, as long as the icon's
        // flight, so the copy on the target has faded out when the flying icon arrives.
        strike->runAction(engine::Sequence::create(
            {engine::FadeTo::create(0.1f, 255), engine::FadeTo::create(0.4f, 0), engine::RemoveSelf::create()}));
    }
    engine::Sprite* hit = engine::Sprite::create();
    hit->setPosition(end);
    addChild(hit);
    std::vector<engine::FiniteTimeAction*> steps;
    if (engine::ActionInterval* frames = AnimationManager::getInstance()->getFrameActionWithParamFromLoadedPlist(
            PathConfig::RES_ANIMATION + "djshouji_%d.png", 10, 0.5f))
        steps.push_back(frames);
    // Added even when no frames were found: the sequence then holds just the removal, and the
    // empty sprite leaves at once.
    steps.push_back(engine::RemoveSelf::create());
    hit->runAction(engine::Sequence::create(steps));
}

// For five more moves the display adds the moves as the picture ends; a new use replaces a
// picture still shown.
void GameEffectLayer::AddStepCartoon() {
    // cartoonLayerEnd removes whichever panel itemPanel_ holds when it runs, so the old panel has
    // to go, with its pending sequence, before a new one is stored.
    if (itemPanel_) {
        itemPanel_->removeFromParent();
        itemPanel_ = nullptr;
    }
    const int item = menu_->getCurrentUsedDjId();
    const engine::Vec2 start = playUsedButton(item);
    if (engine::Sprite* rising = itemIcon(item)) {
        rising->setPosition(start);
        addChild(rising);
        rising->runAction(engine::FadeOut::create(0.5f));
        rising->runAction(engine::Sequence::create({engine::MoveBy::create(0.5f, engine::Vec2(0, 300)), engine::RemoveSelf::create()}));
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    itemPanel_ = engine::Layer::create();
    itemPanel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    itemPanel_->setContentSize(engine::Size(1, 1));
    itemPanel_->setPosition(engine::Vec2(window.width / 2, window.height / 2));
    addChild(itemPanel_);
    schedule([this](float dt) { littleStarPlay(dt); }, 0.1f, kStarsKey);

    std::string picture = "zhongbiao.png";
    if (item == ITEM_ADD_STEPS) {
        menu_->setStepAddNum(GameMenuLayer::kAddedSteps);
        // The 1.51 s are the panel's wait of 1.21 s plus its flight of 0.3 s at the end of this
        // method; the three numbers have to change together.
        menu_->CartoonOfNumOfStep(1.51f);
        picture = "jiawu.png";
    }
    engine::Sprite* image = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_ANIMATION + picture);
    // Order 1 keeps the image in front of the light, which is added later with the default order
    // 0.
    if (image) itemPanel_->addChild(image, 1);
    if (engine::Sprite* light = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_ANIMATION + "guang.png")) {
        itemPanel_->addChild(light);
        light->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.6f, 360)));
    }
    itemPanel_->setOpacity(0);
    itemPanel_->runAction(engine::FadeIn::create(0.2f));
    if (image) {
        image->setScale(0.5f);
        std::vector<engine::FiniteTimeAction*> steps = {engine::ScaleTo::create(0.2f, 1.2f), engine::ScaleTo::create(0.1f, 1.0f)};
        // The first turn goes 20 degrees out and the next ones swing by 40, so the angle runs 20,
        // -20, 20, -20, 20, -20, 20. With the two scalings this takes 0.2 + 0.1 + 7 * 0.13 = 1.21
        // s, exactly the time the panel waits before it flies off.
        for (float angle : {20.f, -40.f, 40.f, -40.f, 40.f, -40.f, 40.f}) steps.push_back(engine::RotateBy::create(0.13f, angle));
        image->runAction(engine::Sequence::create(steps));
    }
    itemPanel_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.21f),
         engine::Spawn::create({engine::MoveTo::create(0.3f, menu_->getPositonOfPaiZi()), engine::ScaleTo::create(0.3f, 0.3f)}),
         engine::CallFunc::create([this] { cartoonLayerEnd(); })}));
}

// Called by the last step of the panel's own sequence. Clearing the pointer is also the signal
// that ends the star bursts.
void GameEffectLayer::cartoonLayerEnd() {
    if (!itemPanel_) return;
    itemPanel_->removeFromParent();
    itemPanel_ = nullptr;
}

void GameEffectLayer::itemUseCartoon() { playUsedButton(menu_->getCurrentUsedDjId()); }

// Three stars burst from the panel's centre towards a circle of radius 500.
void GameEffectLayer::littleStarPlay(float) {
    // Nothing else stops the schedule when the panel goes; the first tick that finds no panel does
    // it.
    if (!itemPanel_) {
        unschedule(kStarsKey);
        return;
    }
    burstStars(itemPanel_, engine::Vec2(), kStarRadius, 0, engine::Color3B(255, 237, 81));
}

float GameEffectLayer::hengShuEffectCartoon(const engine::Vec2& a, const engine::Vec2& b) {
    const engine::Vec2 start(visibleOrigin_.x + visibleSize_.width * 2 / 3, visibleOrigin_.y + visibleSize_.height / 2);
    // Both icons start at the same spot and overlap until they part towards a and b. They grow,
    // settle and wait for 0.4 + 0.1 + 0.5 = 1.0 s and then fly for 0.5 s; the same 0.5 and 1.0 are
    // passed to showStepFireLizi, so the timings belong together.
    for (const engine::Vec2& point : {a, b}) {
        if (engine::Sprite* booster = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_UI + "Commonres/icon/button_jineng510_0.png")) {
            booster->setPosition(start);
            booster->setScale(0);
            addChild(booster);
            booster->runAction(engine::Sequence::create(
                {engine::ScaleTo::create(0.4f, 1.2f), engine::ScaleTo::create(0.1f, 1.0f), engine::DelayTime::create(0.5f),
                 engine::Spawn::create({engine::MoveTo::create(0.5f, point), engine::ScaleTo::create(0.5f, 0)}),
                 engine::RemoveSelf::create()}));
        }
        AnimationManager::getInstance()->showStepFireLizi(start, point, this, 0.5f, 1.0f);
    }
    // The same time is returned whether or not the pictures were found.
    return kLineBoosterSeconds;
}

void GameEffectLayer::showLiheDaoJuAction(int itemId, const engine::Vec2& worldPos) {
    BattleItemBtn* button = menu_ ? menu_->getBattleBtn(itemId) : nullptr;
    if (!button) return;
    if (engine::Sprite* icon = itemIcon(itemId)) {
        icon->setScale(0.6f);
        icon->setPosition(worldPos);
        addChild(icon);
        icon->runAction(engine::Sequence::create(
            {engine::MoveTo::create(0.25f, ToolFunc::getNodeWorldPos(button)), engine::RemoveSelf::create()}));
    }
    // The item is added at once, not when the icon lands 0.25 s later, and also when no icon could
    // be made.
    menu_->addDaoJuWithIdNum(itemId, 1);
}
