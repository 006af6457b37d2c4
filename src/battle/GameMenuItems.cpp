/*
 * Runs the strip of item buttons: choosing, cancelling, using and buying items, and showing the
 * boosters taken into the level. A touch goes to onBattleBtnClick, which either starts a purchase,
 * cancels, or marks the button and announces item mode; the outcome comes back through
 * UseBattleItem. Purchases return through buyItemSuc, where the buyer handles tell an item
 * purchase from the offer to play on. A button's tag is its index in battleItems_, and
 * currentItemId_ and pendingPurchase_ hold -1 when nothing is chosen or awaited.
 */
#include "app/AnimationManager.h"
#include "app/RechargePort.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/ToolFunc.h"
#include "battle/BattleItemBtn.h"
#include "battle/GameMenuLayer.h"
#include "battle/ItemName.h"
#include "data/BarrierModel.h"
#include "data/ItemModel.h"
#include "data/ShopModels.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

const char* const kRedrawKey = "buyItemSucDelayUI";
constexpr int kBoosterMoves = 3;
constexpr int kDimmed = 180;

Package* bag() { return UserDataModel::getInstance()->getPackage(); }

void post(const char* key) { NotificationCenterExtra::getInstance()->postNotification(nullptr, key); }

// Where the button of strip index i rests; the 506 button, and every button once the moves run
// low, sits without the gaps.
engine::Vec2 stripPlace(int i, const engine::Size& picture, bool withGaps) {
    // With a scaled picture width of 80, index 2 stands at x = 260 with gaps and at 220 without.
    // Odd indexes stand 20 higher, so the strip zigzags.
    const float step = BattleItemBtn::kScale * picture.width + (withGaps ? 20.f : 0.f);
    return engine::Vec2(60 + static_cast<float>(i) * step, picture.height / 2 + (i % 2 == 1 ? 20.f : 0.f));
}

}  // namespace

// --- building

// An entry without a shop row or with an empty item list gets no button; the others keep their
// index as tag, so a purchase still uses the shop row of that index.
void GameMenuLayer::loadBattleItem() {
    engine::ui::Widget* strip = widget("ScrollView_Menu");
    if (!strip) return;
    battleItems_ = BarrierModel::getInstance()->getBattleItems(static_cast<uint32_t>(level_));
    ShopDataModel* shop = ShopDataModel::getInstance();
    for (std::size_t i = 0; i < battleItems_.size(); ++i) {
        const auto row = static_cast<uint32_t>(battleItems_[i]);
        const std::map<int, int> items = shop->getItems(row);
        // Also protects the next lines, which take the first key of the map as the button's item.
        if (items.empty()) continue;
        BattleItemBtn* button = BattleItemBtn::create();
        const int index = static_cast<int>(i);
        button->build(this, index, items.begin()->first, shop->getItemIcon(row));
        button->getButton()->addTouchEventListener([this, index](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) onBattleBtnClick(index);
        });
        const bool extension = button->getItemId() == kAddStepItem;
        // The hidden extra-moves button gets its gapless place right away, because showAddStepItem
        // moves only the others together and lets this one grow where it stands.
        button->setPosition(stripPlace(index, button->getPictureSize(), !extension));
        if (extension) button->setVisible(false);
        strip->addChild(button);
        buttons_.push_back(button);
        button->initWithDataNow();
        button->playNormalCartoon();
    }
}

// --- the strip's state

bool GameMenuLayer::isBattleBtnSelected() const {
    for (BattleItemBtn* button : buttons_)
        if (button->isSelected()) return true;
    return false;
}

BattleItemBtn* GameMenuLayer::getBattleBtn(int itemId) const {
    for (BattleItemBtn* button : buttons_)
        if (button->getItemId() == itemId) return button;
    return nullptr;
}

// Every button of the item gets the extra count, and the redraw afterwards makes it visible.
void GameMenuLayer::addDaoJuWithIdNum(int itemId, int n) {
    for (BattleItemBtn* button : buttons_)
        if (button->getItemId() == itemId) button->addExtra(n);
    updateBattleItem();
}

void GameMenuLayer::updateBattleItem(engine::Ref*) {
    for (BattleItemBtn* button : buttons_) button->initWithDataNow();
}

void GameMenuLayer::AllBattleItemBtnMove() {
    for (BattleItemBtn* button : buttons_) button->playNormalCartoon();
}

// Puts the whole strip back to its unchosen look. replay restarts the normal animation that
// choosing a button stopped; UseBattleItem passes false after a use, because the used button then
// plays an animation of its own.
void GameMenuLayer::reScaleBattleItemBtn(bool replay) {
    for (BattleItemBtn* button : buttons_) {
        if (replay) button->playNormalCartoon();
        button->showChosenPicture(false);
        button->setSelected(false);
        button->setScale(BattleItemBtn::kScale);
        button->setAllOpa(255);
    }
    updateBattleItem();
}

// Makes the chosen button stand out and shrinks and dims the rest. It changes looks only; the
// caller sets the chosen button's selected flag.
void GameMenuLayer::ScaleChooseBattleItemBtn(int index) {
    for (BattleItemBtn* button : buttons_) {
        if (button->getButton()->getTag() == index) {
            button->getNameLabel()->setVisible(true);
            button->setScale(0.8f);
            button->setAllOpa(255);
            button->stopAllActions();
            button->runAction(AnimationManager::getInstance()->getBubbleCartoon(0.8f, 0.8f, 0.86f));
            continue;
        }
        button->showChosenPicture(false);
        button->setAllOpa(kDimmed);
        // A running animation would go on changing the scale, so it is stopped before the new size
        // is set.
        button->stopAllActions();
        button->setScale(0.6f);
    }
}

// --- touches and uses

// An empty button buys (unless another is chosen, which it only cancels); an exhausted one is
// refused and, so that the board leaves item mode with the strip, cancels too.
void GameMenuLayer::onBattleBtnClick(int index) {
    BattleItemBtn* button = nullptr;
    for (BattleItemBtn* candidate : buttons_)
        if (candidate->getButton()->getTag() == index) button = candidate;
    if (!button) return;
    // The count is tested before the selection and the limit, so an empty button never enters item
    // mode.
    if (button->getCount() < 1) {
        // The index leads to the shop row the button was built from. This runs before the strip is
        // reset, while the selection can still be read.
        if (!isBattleBtnSelected()) startItemPurchase(button, battleItems_[static_cast<std::size_t>(index)]);
        post(ObserverName::ONDAOJU_CANCEL_USED_INGAME);
        reScaleBattleItemBtn(true);
        return;
    }
    // A second touch on the chosen button takes the choice back.
    if (button->isSelected()) {
        post(ObserverName::ONDAOJU_CANCEL_USED_INGAME);
        reScaleBattleItemBtn(true);
        return;
    }
    if (button->isLimit()) {
        post(ObserverName::ONDAOJU_CANCEL_USED_INGAME);
        reScaleBattleItemBtn(true);
        return;
    }
    button->setSelected(true);
    button->showChosenPicture(true);
    ScaleChooseBattleItemBtn(index);
    // Set before the notification, so whoever handles it can already report a use for this item.
    currentItemId_ = button->getItemId();
    post(ObserverName::ONDAOJUMODE_BEGIN_INGAME);
}

// The purchase holds play until its success; a touch on the battle ends the hold of one that
// never comes back (nothing reports a cancel), and it stays pending for a late success.
void GameMenuLayer::startItemPurchase(BattleItemBtn* button, int shopRow) {
    // The hold and the pending item are in place before the purchase starts, so a success that
    // came back within the call would still find them.
    paused_ = true;
    itemPurchaseHold_ = true;
    pendingPurchase_ = button->getItemId();
    ShopDataModel* shop = ShopDataModel::getInstance();
    const auto row = static_cast<uint32_t>(shopRow);
    RechargePort::start(itemBuyer_, shop->getCodeId(row), shop->getMoney(row));
}

void GameMenuLayer::listenForPurchaseHoldEnd() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The listener only watches: it swallows nothing and returns false, so the touch that ends the
    // hold still reaches the board or a button.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        // A mask or an open offer has its own reason to pause, so the hold is not lifted under it.
        // A purchase starts when a touch ends, so the touch that began it cannot end its hold.
        if (itemPurchaseHold_ && !mask_ && !offer_) {
            itemPurchaseHold_ = false;
            paused_ = false;
        }
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// The first button of the item books the use; an item no button carries books nothing.
void GameMenuLayer::UseBattleItem(bool used) {
    // With no item chosen there is nothing to book, so the report is ignored.
    if (currentItemId_ == -1) return;
    if (!used) {
        reScaleBattleItemBtn(true);
        return;
    }
    reScaleBattleItemBtn(false);
    if (BattleItemBtn* button = getBattleBtn(currentItemId_)) {
        button->bookUse();
        // The use is booked first, so the redraw shows the lowered count.
        button->initWithDataNow();
        button->usedCartoon();
    }
    // Cleared after a booked use, so a second report of the same use costs nothing.
    currentItemId_ = -1;
}

// The item is credited once: a later success finds nothing pending.
void GameMenuLayer::buyItemSuc(engine::Ref*) {
    if (RechargePort::startedBy(itemBuyer_) && pendingPurchase_ != -1) {
        bag()->addItem(static_cast<uint32_t>(pendingPurchase_), 1);
        const engine::Director* director = engine::Director::getInstance();
        const engine::Vec2 centre = director->getVisibleOrigin() +
                                    engine::Vec2(director->getVisibleSize().width / 2, director->getVisibleSize().height / 2);
        AnimationManager::getInstance()->itemGetCartoon(centre, pendingPurchase_, this, 0);
        pendingPurchase_ = -1;
        itemPurchaseHold_ = false;
        paused_ = false;
    }
    // Asked separately from the item purchase, since the two have different buyers.
    if (RechargePort::startedBy(offerBuyer_)) onBuyKeepPlaySuc();
    scheduleOnce([this](float) { updateBattleItem(); }, 0.1f, kRedrawKey);
}

// --- the +5-moves button and the boosters chosen before the level

void GameMenuLayer::showAddStepItem() {
    for (BattleItemBtn* button : buttons_) {
        const int i = button->getButton()->getTag();
        if (button->getItemId() == kAddStepItem) {
            // cutStepNum calls this again after each further move while few are left; a visible
            // button means that the strip has already changed.
            if (button->isVisible()) return;
            button->setVisible(true);
            button->setScale(0);
            button->runAction(engine::ScaleTo::create(0.4f, BattleItemBtn::kScale));
            button->runAction(AnimationManager::getInstance()->getBubbleCartoon(0.4f, 0.6f, 0.8f));
            continue;
        }
        button->runAction(engine::MoveTo::create(0.4f, stripPlace(i, button->getPictureSize(), false)));
    }
}

// Shows the boosters chosen before the level. Their counts are only read here, not lowered, and
// each of the three is tested by itself, so several can play in one start.
void GameMenuLayer::testTempItemUsed() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    if (bag()->getTempCount(ITEM_LINE_BOOSTER) >= 1)
        NotificationCenterExtra::getInstance()->postNotificationWithDelay(this, ObserverName::ONHENGSHUEFFECTBUY);
    if (bag()->getTempCount(ITEM_THREE_MOVES) >= 1) {
        flyBoosterPicture(ITEM_THREE_MOVES, origin + engine::Vec2(visible.width / 3, visible.height / 2), getPositonOfStep());
        // Must come before the animation, which adds the stored number when it ends.
        setStepAddNum(kBoosterMoves);
        // The picture's flight takes 0.4 + 0.1 + 0.5 + 0.5 = 1.5 seconds, so the number starts to
        // swell as the picture arrives.
        CartoonOfNumOfStep(1.5f);
    }
    if (bag()->getTempCount(ITEM_RESHUFFLE_BOOSTER) >= 1) {
        BattleItemBtn* reshuffle = getBattleBtn(ITEM_RESHUFFLE);
        if (reshuffle) reshuffle->initWithDataNow();
        // Without a reshuffle button on this level the picture flies to the origin, (0, 0).
        const engine::Vec2 target = reshuffle ? ToolFunc::getNodeWorldPos(reshuffle) : engine::Vec2();
        flyBoosterPicture(ITEM_RESHUFFLE_BOOSTER, origin + engine::Vec2(visible.width / 2, visible.height / 2), target);
    }
}

// The booster's picture pops up, waits, and shrinks away along a fire trail to its target.
void GameMenuLayer::flyBoosterPicture(int itemId, const engine::Vec2& from, const engine::Vec2& to) {
    // The last argument matches the moment the picture sets off: growing, settling and waiting
    // take 0.4 + 0.1 + 0.5 = 1.0 second. The trail is shown even when the picture cannot be
    // loaded.
    AnimationManager::getInstance()->showStepFireLizi(from, to, this, 0.5f, 1.0f);
    engine::Sprite* picture = ToolFunc::getSpriteFromLoadedPlist(ItemModel::getInstance()->getItemIcon(static_cast<uint32_t>(itemId)));
    if (!picture) return;
    picture->setPosition(from);
    // Starts at nothing so that the first step of the sequence makes it pop up.
    picture->setScale(0);
    addChild(picture, 2);
    picture->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.4f, 1.2f), engine::ScaleTo::create(0.1f, 1.0f), engine::DelayTime::create(0.5f),
         engine::Spawn::create({engine::MoveTo::create(0.5f, to), engine::ScaleTo::create(0.5f, 0)}),
         engine::RemoveSelf::create()}));
}
