/*
 * Builds an item button from a picture, icon, badge, count, name and plus sign, and animates its
 * use. build must run first, because the other methods use most of these parts without a null
 * check. bookUse changes the numbers alone; the display and count_ follow when initWithDataNow
 * runs, which usedCartoon does as its animation ends.
 */
#include "battle/BattleItemBtn.h"

#include "app/AnimationManager.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/GameMenuLayer.h"
#include "battle/RandomUnit.h"
#include "data/ItemModel.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

const std::string kNormalPicture = PathConfig::RES_ANIMATION + "cube0_12.png";
const std::string kChosenPicture = PathConfig::RES_ANIMATION + "cube0_13.png";
const std::string kIconFolder = PathConfig::RES_UI + "Commonres/icon/";
constexpr int kDimmed = 180;

Package* bag() { return UserDataModel::getInstance()->getPackage(); }

}  // namespace

BattleItemBtn* BattleItemBtn::create() { return engine::createAndInit<BattleItemBtn>(); }

BattleItemBtn::~BattleItemBtn() = default;

void BattleItemBtn::build(GameMenuLayer* owner, int index, int itemId, const std::string& icon) {
    owner_ = owner;
    itemId_ = itemId;
    // A limit below 0 is no limit; an item the table lacks has 0 and cannot be chosen.
    useLimit_ = ItemModel::getInstance()->GetUselimits(static_cast<uint32_t>(itemId));
    const int temporary = bag()->getTempCount(static_cast<uint32_t>(itemId));
    extra_ = temporary >= 1 ? temporary : 0;
    setScale(kScale);
    container_ = engine::Layer::create();
    button_ = engine::ui::Button::create(kNormalPicture, kChosenPicture, kChosenPicture, engine::ui::TextureResType::PLIST);
    button_->setName("button");
    button_->setTag(index);
    pictureSize_ = button_->getContentSize();
    const float w = pictureSize_.width, h = pictureSize_.height;
    button_->setPosition(engine::Vec2(w / 2, h / 2));
    container_->addChild(button_);
    addChild(container_);
    setContentSize(pictureSize_);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    icon_ = ToolFunc::getSpriteFromLoadedPlist(icon);
    // The icon and the plus sign may be missing, so every later use of them tests for null.
    if (icon_) {
        icon_->setPosition(button_->getPosition());
        container_->addChild(icon_);
    }
    const engine::Vec2 corner(0.8f * w, 0.8f * h);
    badge_ = engine::ui::ImageView::create(kIconFolder + "num1.png", engine::ui::TextureResType::PLIST);
    badge_->setScale(1.5f);
    badge_->setPosition(corner);
    container_->addChild(badge_);
    countLabel_ = engine::ui::Text::create("0", "Arial", 20);
    countLabel_->setColor(engine::Color3B::WHITE);
    countLabel_->setPosition(engine::Vec2(badge_->getContentSize().width / 2, badge_->getContentSize().height / 2));
    // As a child of the badge, the label is hidden together with it when the count is 0.
    badge_->addChild(countLabel_);
    nameLabel_ = engine::ui::Text::create(ItemModel::getInstance()->getItemName(static_cast<uint32_t>(itemId)), "Arial", 25);
    nameLabel_->setPosition(engine::Vec2(0.5f * w, 1.1f * h));
    container_->addChild(nameLabel_);
    plus_ = ToolFunc::getSpriteFromLoadedPlist(kIconFolder + "add.png");
    if (plus_) {
        plus_->setPosition(corner);
        container_->addChild(plus_);
    }
}

void BattleItemBtn::initWithDataNow() {
    nameLabel_->setVisible(selected_);
    if (extra_ == 0) {
        badge_->loadTexture(kIconFolder + "num1.png", engine::ui::TextureResType::PLIST);
    } else {
        // The running action is stopped first so that repeated redraws do not stack several scale
        // animations.
        stopAllActions();
        runAction(AnimationManager::getInstance()->getBubbleCartoon(0.8f, 0.6f, 0.8f));
        badge_->loadTexture(kIconFolder + "num.png", engine::ui::TextureResType::PLIST);
    }
    // Two extra uses and three items in the bag show 5.
    count_ = extra_ + bag()->getItemNum(static_cast<uint32_t>(itemId_));
    countLabel_->setString(std::to_string(count_));
    badge_->setVisible(count_ > 0);
    if (plus_) plus_->setVisible(count_ <= 0);
    // Nothing here brightens the button again: used_ never goes down, so a limit once reached
    // stays reached.
    if (isLimit()) setAllOpa(kDimmed);
}

// The buttons breathe out of step.
void BattleItemBtn::playNormalCartoon() {
    stopAllActions();
    runAction(AnimationManager::getInstance()->getBubbleCartoon(0.8f + 0.1f * randomUnit(), 0.67f, 0.72f));
}

// The name label is left as it is. The value is narrowed to a byte, so it must lie within 0 to
// 255.
void BattleItemBtn::setAllOpa(int opacity) {
    const auto value = static_cast<uint8_t>(opacity);
    if (icon_) icon_->setOpacity(value);
    container_->setOpacity(value);
    button_->setOpacity(value);
    badge_->setOpacity(value);
    countLabel_->setOpacity(value);
    if (plus_) plus_->setOpacity(value);
}

void BattleItemBtn::showChosenPicture(bool chosen) {
    // Just the normal state changes, as build already gave the other two states the chosen
    // picture.
    button_->loadTextureNormal(chosen ? kChosenPicture : kNormalPicture, engine::ui::TextureResType::PLIST);
}

void BattleItemBtn::bookUse() {
    // With one extra use left, the first call lowers extra_ to 0 and leaves used_ alone; the
    // second takes an item from the bag and raises used_ to 1. The caller tests limit and stock
    // beforehand.
    if (extra_ > 0) {
        --extra_;
        return;
    }
    bag()->delItem(static_cast<uint32_t>(itemId_), 1);
    ++used_;
}

// The button shrinks away and bounces back while a bubble bursts where it stood.
void BattleItemBtn::usedCartoon() {
    stopAllActions();
    // The steps last 1.4 s in all. The two moves cancel out, and the scale ends at kScale.
    runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, 0), engine::DelayTime::create(0.7f), engine::ScaleTo::create(0, 0.3f),
         engine::ScaleTo::create(0.2f, 0.8f),
         engine::Spawn::create({engine::MoveBy::create(0.1f, engine::Vec2(0, -3)), engine::ScaleTo::create(0.1f, kScale)}),
         engine::MoveBy::create(0.2f, engine::Vec2(0, 3)), engine::CallFunc::create([this] {
             // This must stay the last step: with extra uses left, initWithDataNow stops all
             // actions, this sequence included.
             initWithDataNow();
             if (owner_) owner_->AllBattleItemBtnMove();
         })}));
    // The bubble joins the parent, because as a child of this node it would shrink to nothing with
    // it.
    if (getParent()) {
        engine::Sprite* bubble = engine::Sprite::create();
        bubble->setPosition(getPosition());
        getParent()->addChild(bubble);
        const std::string pattern = PathConfig::RES_ANIMATION + "paopao_%d.png";
        std::vector<engine::FiniteTimeAction*> steps = {engine::DelayTime::create(0.2f)};
        // Without the burst frames the bubble just waits 0.2 s and is removed.
        if (engine::ActionInterval* burst = AnimationManager::getInstance()->getFrameActionWithParamFromLoadedPlist(pattern, 4, 0.5f))
            steps.push_back(burst);
        steps.push_back(engine::RemoveSelf::create());
        bubble->runAction(engine::Sequence::create(steps));
    }
    if (icon_) {
        icon_->stopAllActions();
        icon_->setOpacity(0);
        // The icon returns at 0.5 s, while the button is still scaled to 0 (from 0.2 s to 0.9 s),
        // so its reappearance is not seen.
        icon_->runAction(engine::Sequence::create({engine::DelayTime::create(0.5f), engine::FadeIn::create(0)}));
    }
}
