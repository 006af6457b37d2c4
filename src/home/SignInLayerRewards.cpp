/*
 * Shows rewards in two ways: coins and items flying off a day just filled, and a bubble previewing
 * a future day. signLogic starts the flights through showAwardItemAni. For the bubble, awardShown_
 * and setAllEnable keep the other buttons off until the three-second timer or a touch outside
 * hides it; onTouchBegan and onTouchEnded let that same touch open another day.
 */
#include <string>

#include "app/AnimationManager.h"
#include "app/SoundPlayer.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "data/ItemModel.h"
#include "data/RewardModels.h"
#include "engine/actions/Actions.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "home/SignInAwardLayer.h"
#include "home/SignInLayer.h"
#include "home/SignInReward.h"

namespace {

constexpr int kGoldCoins = 0;
constexpr int kSilverCoins = 1;

engine::Vec2 topBarPosition(engine::ui::Widget* bar, const char* name) {
    engine::ui::Widget* button = bar ? engine::ui::Helper::seekWidgetByName(bar, name) : nullptr;
    return button ? button->getPosition() : engine::Vec2();
}

}  // namespace

// The day is paid by the time it is shown (SignInReward); here its coins and items fly.
void SignInLayer::showAwardItemAni(engine::ui::Button* day) {
    engine::ui::Widget* bar = engine::ui::LayoutReader::load("ui/main_icon.json");
    const engine::Vec2 silver = topBarPosition(bar, "Button_yinbi");
    const engine::Vec2 origin = day->getPosition();
    const SignInAwardElem* reward = SignInAwardModel::getInstance()->getData(day->getTag());
    // A day without a reward row flies nothing.
    if (!reward) return;
    AnimationManager* animations = AnimationManager::getInstance();
    if (reward->GoldNum > 0) {
        showCoinAni(kSilverCoins, 4, origin + engine::Vec2(20, 40), silver);
        showCoinAni(kSilverCoins, 5, origin + engine::Vec2(50, 40), silver);
        showCoinAni(kSilverCoins, 3, origin + engine::Vec2(30, 40), silver);
        animations->CoinGetCartoon(origin + engine::Vec2(-40, 40), 5, this, 1);
        SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "dakaibaoxianghuodejiangli.mp3");
        showItemAni(*reward, origin);
    } else {
        animations->CoinGetCartoon(origin + engine::Vec2(-50, 40), 10, this, 0);
    }
}

void SignInLayer::showCoinAni(int kind, int count, const engine::Vec2& from, const engine::Vec2& to) {
    if (kind != kGoldCoins && kind != kSilverCoins) return;
    const std::string picture = PathConfig::RES_UI + (kind == kGoldCoins ? "goldCoinLie.png" : "silveryCoinLie.png");
    // Coins stacked 20 apart start dropping from the bottom up but leave for the target from the
    // top down. With 4 coins the first needs 0 + 0.2 + 0.48 + 0.2 = 0.88 seconds and the last 0.15
    // + 0.2 + 0.12 + 0.2 = 0.67. Each sprite removes itself at the end.
    for (int j = 0; j < count; ++j) {
        engine::Sprite* coin = ToolFunc::getSpriteFromLoadedPlist(picture);
        if (!coin) return;
        coin->setPosition({from.x, from.y + 20.f * float(j)});
        addChild(coin);
        coin->runAction(engine::Sequence::create({engine::DelayTime::create(float(j) * 0.2f / float(count)),
                                                  engine::MoveBy::create(0.2f, engine::Vec2(0, -80)),
                                                  engine::DelayTime::create(float(count - j) * 0.12f),
                                                  engine::MoveTo::create(0.2f, to), engine::RemoveSelf::create()}));
    }
}

void SignInLayer::showItemAni(const SignInAwardElem& reward, const engine::Vec2& from) {
    const engine::Vec2 bag = topBarPosition(engine::ui::LayoutReader::load("ui/main_icon.json"), "Button_packet");
    int k = 0;
    for (int n = 0; n < SignInAwardElem::kItems; ++n) {
        if (reward.ItemID[n] < 1) continue;
        // Counts filled slots, not slot numbers, so empty ones leave no pause: items in slots 0
        // and 2 start after 0.16 and 0.32 seconds. An item whose icon is missing still uses up its
        // turn.
        ++k;
        engine::Sprite* icon =
            ToolFunc::getSpriteFromLoadedPlist(ItemModel::getInstance()->getItemIcon(uint32_t(reward.ItemID[n])));
        if (!icon) continue;
        icon->setPosition(from);
        addChild(icon);
        icon->runAction(engine::Sequence::create({engine::DelayTime::create(float(k) * 0.16f), engine::MoveTo::create(0.3f, bag),
                                                  engine::RemoveSelf::create()}));
    }
}

void SignInLayer::onClick(engine::Ref* sender, TouchEventType type) {
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (!button || type != TouchEventType::ENDED) return;
    // Days up to shownDay_ are filled already and have no preview.
    if (button->getTag() > shownDay_) showAwardLayer(button->getTag());
}

void SignInLayer::showAwardLayer(int day) {
    engine::ui::Button* button = getDay(day);
    // A day without a reward row has nothing to preview.
    if (!button || !awardBubble_ || !SignInAwardModel::getInstance()->getData(day)) return;
    const engine::Vec2 p = button->getPosition();
    const engine::Size d = button->getContentSize();
    // The side names where the pointer sits, so the bubble lies opposite: kRight puts it to the
    // left of the day, kLeft to the right, and kBelow above it.
    int side = SignInAwardLayer::kBelow;
    if (day == 6 || day == 7 || day == 20 || day == 21) side = SignInAwardLayer::kRight;
    if (day == 0 || day == 13 || day == 14 || day == 27 || day == 28) side = SignInAwardLayer::kLeft;
    awardBubble_->loadUI(day, side, d, day - shownDay_);
    // Read after loadUI has filled the bubble for this day, since the position depends on its
    // size.
    const engine::Size b = awardBubble_->getContentSize();
    // For a day at (300, 200) sized 80 by 80 and a bubble 200 wide, this gives (200, 240), centred
    // on top of the day; kRight gives (60, 130) and kLeft (340, 130).
    engine::Vec2 at(p.x - b.width / 2, p.y + d.height / 2);
    if (side == SignInAwardLayer::kRight) at = {p.x - d.width / 2 - b.width, p.y - d.height / 2 - 30};
    if (side == SignInAwardLayer::kLeft) at = {p.x + d.width / 2, p.y - d.height / 2 - 30};
    // The days lie in the board's panel; the bubble is the board's own child.
    awardBubble_->setPosition(convertToNodeSpace(button->getParent()->convertToWorldSpace(at)));
    awardBubble_->setVisible(true);
    awardShown_ = true;
    // Drops the timer of an earlier preview, which would otherwise hide this one before its three
    // seconds are over.
    stopActionByTag(kBubbleActionTag);
    engine::Action* hide = engine::Sequence::createWithTwoActions(engine::DelayTime::create(kBubbleSeconds),
                                                                  engine::CallFunc::create([this] { reSetAwardLayer(); }));
    hide->setTag(kBubbleActionTag);
    runAction(hide);
    setAllEnable(false);
}

void SignInLayer::reSetAwardLayer() {
    // awardShown_ becomes true only after awardBubble_ was found non-null, which is why the bubble
    // is used below without a check.
    if (!awardShown_) return;
    awardBubble_->setVisible(false);
    awardShown_ = false;
    setAllEnable(true);
}

void SignInLayer::setAllEnable(bool enabled) {
    // Starts after the last filled day so that enabling never wakes a filled cell. The gift bag
    // button is left out and keeps the state updateGiftBagBtnVisible gave it.
    for (int day = shownDay_ + 1; day < kDays; ++day) {
        if (engine::ui::Button* button = getDay(day)) button->setTouchEnabled(enabled);
    }
    for (engine::ui::Widget* button : {signInButton_, closingButton_, makeUpButton_, closeButton_}) {
        if (button) button->setTouchEnabled(enabled);
    }
}

// Every touch on the board passes here first: one outside the bubble hides it, so that the
// same touch can open the preview of another day.
bool SignInLayer::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    touchedDay_ = -1;
    // A touch inside the bubble leaves it open; returning true keeps the touch followed, so that
    // onTouchEnded is called.
    if (!awardShown_ || awardBubble_->containsPos(touch->getLocation())) return true;
    awardBubble_->setVisible(false);
    awardShown_ = false;
    setAllEnable(true);
    // The bubble is hidden by hand here, so its pending timer must not fire into a later preview.
    stopActionByTag(kBubbleActionTag);
    for (int day = shownDay_ + 1; day < kDays && touchedDay_ < 0; ++day) {
        if (getDay(day) && getDay(day)->hitTest(touch->getLocation())) touchedDay_ = day;
    }
    return true;
}

void SignInLayer::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    releasePressed();
    const int day = touchedDay_;
    touchedDay_ = -1;
    // The touch has to end on the day it began on. With no day noted, getDay(-1) is null and
    // nothing opens.
    if (getDay(day) && getDay(day)->hitTest(touch->getLocation())) showAwardLayer(day);
}
