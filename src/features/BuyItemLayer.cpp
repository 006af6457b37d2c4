/*
 * Sells one shop entry for gold. setItem stores the shop id, builds the layout and calls updateUI,
 * which reads price and limit from the shop data and resets the chosen quantity; the plus and
 * minus buttons then move buyCount_ under maxCount_. The buy button checks quantity and gold,
 * hands over the contents, records the purchase, takes the gold and refills the dialog. The prompt
 * for missing gold and the help panel are further children, opened on demand. A null root_ means
 * there is nothing to refill: either the dialog was emptied or it shows the prompt alone.
 */
#include "features/BuyItemLayer.h"

#include <map>
#include <string>

#include "app/AnimationManager.h"
#include "app/MaskingLayer.h"
#include "app/TipLayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/ToolFunc.h"
#include "battle/help/ItemCartoonLayer.h"
#include "data/ChineseTextModel.h"
#include "data/ShopModels.h"
#include "data/player/Package.h"
#include "data/player/Shop.h"
#include "data/player/UserDataModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/services/Log.h"
#include "features/DepositLayer.h"
#include "features/FeatureWidgets.h"

using namespace FeatureWidgets;

namespace {

// Distance the background moves up when help opens and down again when it closes. The help panel's
// position is worked out from it too, so all three uses must share this value.
constexpr float kHelpRise = 200.f;

// Prices, limits and contents come from here, while purchases() below holds what this player has
// already bought. The remaining quantity needs both.
ShopDataModel* shop() { return ShopDataModel::getInstance(); }
Shop* purchases() { return UserDataModel::getInstance()->getShop(); }

// The visible area need not start at (0, 0), so its origin is added: origin (0, 60) and size 640 x
// 1000 give (320, 560).
engine::Vec2 visibleCentre() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    return {origin.x + size.width / 2, origin.y + size.height / 2};
}

void addToRunningScene(BuyItemLayer* dialog) {
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        scene->addChild(dialog, BuyItemLayer::kZOrder);
    }
}

}  // namespace

// Both forms of the dialog register here. In the prompt form root_ stays null, so a BUYUI
// notification reaches updateUI and ends there.
BuyItemLayer::BuyItemLayer() {
    NotificationCenterExtra::getInstance()->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(BuyItemLayer::updateUI),
                                                            ObserverName::BUYUI, nullptr);
}

// The registration holds a plain pointer to this dialog, so it has to go before the object does.
BuyItemLayer::~BuyItemLayer() { NotificationCenterExtra::getInstance()->removeObserver(this, ObserverName::BUYUI); }

BuyItemLayer* BuyItemLayer::setItem(int shopId) {
    BuyItemLayer* dialog = create();
    if (!dialog) return nullptr;
    loadFeatureSheet();
    // The id must be set before loadBuyItemLayer, which looks up the icon by it, and updateUI must
    // come after, because it returns at once while root_ is null.
    dialog->shopId_ = shopId;
    dialog->loadBuyItemLayer();
    dialog->updateUI(nullptr);
    addToRunningScene(dialog);
    return dialog;
}

BuyItemLayer* BuyItemLayer::showLackCoin() {
    BuyItemLayer* dialog = create();
    if (!dialog) return nullptr;
    dialog->showBuyTip();
    addToRunningScene(dialog);
    return dialog;
}

void BuyItemLayer::loadBuyItemLayer() {
    playSound("guanqia.mp3");
    addChild(MaskingLayer::create(), -1);
    root_ = engine::ui::LayoutReader::load("ui/Shop_Buy.json");
    if (!root_) return;
    engine::Director* director = engine::Director::getInstance();
    // The layout starts one visible height above its place, so that the jumps below can drop it
    // into view.
    root_->setPositionY(director->getVisibleOrigin().y + director->getVisibleSize().height);
    bindTouchEnded(child(root_, "Button_Close"), this, &BuyItemLayer::onCloseButtonClick);
    bindTouchEnded(child(root_, "Button_Buy"), this, &BuyItemLayer::onBuyButtonClick);

    icon_ = ToolFunc::getSpriteFromLoadedPlist(shop()->getItemSmallIcon(unsigned(shopId_)));
    engine::ui::Widget* image = child(root_, "Image_Item");
    engine::ui::Widget* background = child(root_, "Image_bg");
    // The icon becomes a child of the background, so it travels along when the help panel pushes
    // the background up. It takes over Image_Item's coordinates unchanged, which fits as long as
    // those are relative to the same background.
    if (icon_ && image && background) {
        icon_->setPosition(image->getPosition());
        icon_->setTag(kIconTag);
        background->addChild(icon_);
    }
    addButton_ = child(root_, "Button_Add");
    subButton_ = child(root_, "Button_Subtraction");
    bindTouchEnded(addButton_, this, &BuyItemLayer::onAddClick);
    bindTouchEnded(subButton_, this, &BuyItemLayer::onSubClick);
    setActive(subButton_, false);
    totalLabel_ = child(root_, "Label_need_money");
    countLabel_ = child(root_, "Label_Item_Num");
    setText(countLabel_, "1");
    // Works with the member defaults at this point, 50 x 1. setItem calls updateUI straight
    // afterwards, which puts in the entry's real price.
    setItem_need_money(unitPrice_ * buyCount_);
    bindTouchEnded(child(root_, "Button_Help"), this, &BuyItemLayer::onHelpTipClick);

    // Three short jumps, 0.18 seconds in all, make the dialog land with a bounce. Whatever the
    // visible origin is, the last two end at (0, 0), which is the resting position.
    root_->runAction(engine::Sequence::create({
        engine::JumpTo::create(0.05f, director->getVisibleOrigin(), -20, 1),
        engine::JumpTo::create(0.06f, engine::Vec2(0, 0), 40, 1),
        engine::JumpTo::create(0.07f, engine::Vec2(0, 0), -20, 1),
    }));
    addChild(root_);
}

// Writes the count label from buyCount_ as well as the total, so callers change buyCount_ first
// and then call this.
void BuyItemLayer::setItem_need_money(int total) {
    setText(totalLabel_, std::to_string(total));
    setText(countLabel_, std::to_string(buyCount_));
}

// Runs once from setItem, after a purchase and on each BUYUI notification, so it must be
// repeatable. It discards the quantity the player had chosen and goes back to 1, or to 0 when the
// limit is used up.
void BuyItemLayer::updateUI(engine::Ref*) {
    if (!root_) return;
    const unsigned id = unsigned(shopId_);
    if (engine::ui::Widget* image = child(root_, "Image_Item")) {
        // Without this stop, each refill would add another endless animation to the same widget.
        // The new one stretches the image tall and then wide, in a cycle of 1.6 seconds.
        image->stopAllActions();
        image->runAction(engine::RepeatForever::create(engine::Sequence::createWithTwoActions(
            engine::ScaleTo::create(0.8f, 1.0f, 1.1f), engine::ScaleTo::create(0.8f, 1.1f, 1.0f))));
    }
    const int piecesPerPurchase = shop()->getItemBuyCountOnce(id);
    engine::ui::Widget* pieces = child(root_, "Label_Buy_Count");
    setText(pieces, "x " + std::to_string(piecesPerPurchase));
    setShown(pieces, piecesPerPurchase > 1);
    setText(child(root_, "Label_Head"), shop()->getItemName(id));
    setText(child(root_, "Label"), std::to_string(shop()->getPrice(id)));
    setText(child(root_, "Label_Up"), std::to_string(shop()->getPrice(id)));
    setText(child(root_, "Label_Down"), std::to_string(shop()->getDiscountPrice(id)));

    engine::ui::Widget* limit = child(root_, "Label_Count");
    const ChineseTextModel* texts = ChineseTextModel::getInstance();
    unitPrice_ = shop()->getDiscountPrice(id);
    // While this holds, one piece is preselected and the limit label shows what is left. With a
    // daily limit of 5 and 2 already bought, maxCount_ becomes 3; a limit of 0 means none, and a
    // single purchase is then capped at kNoLimitCount.
    if (purchases()->IsDiscountToday(shopId_)) {
        buyCount_ = 1;
        setItem_need_money(unitPrice_ * buyCount_);
        setShown(child(root_, shop()->getDiscount(id) != 0 ? "Image_Nor" : "Image_Dis"), false);
        if (const int daily = shop()->getLimitNum(id); daily != 0) {
            maxCount_ = daily - purchases()->getBuyItemNum(shopId_);
            setText(limit, texts->getVaData(kLimitText, maxCount_));
        } else {
            maxCount_ = kNoLimitCount;
            setShown(limit, false);
        }
    } else {
        // A count of 0 is the mark of a used-up limit: onBuyButtonClick answers it with a tip and
        // closes the dialog instead of selling.
        buyCount_ = 0;
        setItem_need_money(0);
        setActive(subButton_, false);
        setShown(child(root_, "Image_Nor"), false);
        setShown(child(root_, "Image_Dis"), true);
        maxCount_ = 0;
        setShown(limit, true);
        setText(limit, texts->getVaData(kLimitText, 0));
    }
    setShown(child(root_, "Button_Help"), shop()->getTip(id));
    // Has to follow the limit handling and the help button line above, because it overrides both:
    // it hides the limit and discount widgets again and replaces maxCount_.
    if (shop()->getType(id) == kGoldShownType) {
        setText(child(root_, "Label_Money"), UserDataModel::getInstance()->getCoinText());
        setShown(child(root_, "Button_Help"), false);
        setText(child(root_, "Label_Character"), shop()->getHelpDes(id));
        for (const char* hidden : {"Image_Nor", "Image_Dis", "Label_Count"}) setShown(child(root_, hidden), false);
        maxCount_ = kNoLimitCount;
    } else {
        setShown(child(root_, "Image_Tips"), false);
    }
    // Comes last because maxCount_ is final only here. With one piece left, 1 < 1 is false and the
    // plus button starts disabled. The minus button starts disabled too, as the count is 0 or 1
    // after a refill.
    setActive(addButton_, buyCount_ < maxCount_);
    setActive(subButton_, false);
}

// The upper bound is kept by disabling the button, not by a check on entry. With maxCount_ 3, the
// second tap brings the count from 2 to 3 and switches the plus button off.
void BuyItemLayer::onAddClick(engine::Ref*) {
    ++buyCount_;
    setItem_need_money(unitPrice_ * buyCount_);
    if (buyCount_ >= 2) setActive(subButton_, true);
    if (buyCount_ >= maxCount_) setActive(addButton_, false);
}

// The minus button goes off when the count falls to 1, so tapping it does not lead to 0, the value
// reserved for a used-up limit. The plus button comes back as soon as there is room again.
void BuyItemLayer::onSubClick(engine::Ref*) {
    if (buyCount_ == 0) return;
    --buyCount_;
    setItem_need_money(unitPrice_ * buyCount_);
    if (buyCount_ <= 1) setActive(subButton_, false);
    if (buyCount_ <= maxCount_) setActive(addButton_, true);
}

void BuyItemLayer::onBuyButtonClick(engine::Ref*) {
    playSound("tongyongquedinganjian.mp3");
    // The dialog is emptied here, so the return is needed: the code below reads widgets under
    // root_.
    if (buyCount_ == 0) {
        TipLayer::show(kLimitReachedText);
        playSound("guanbichuangkou.mp3");
        empty();
        return;
    }
    const unsigned id = unsigned(shopId_);
    for (const auto& [item, count] : shop()->getItems(id)) engine::log("This item include ID: %d NUM: %d", item, count);
    const unsigned price = purchases()->IsDiscountToday(shopId_) ? shop()->getDiscountPrice(id) : shop()->getPrice(id);
    const unsigned cost = price * unsigned(buyCount_);
    UserDataModel* player = UserDataModel::getInstance();
    // Gold equal to the cost is enough. The check also keeps the subtraction below from wrapping
    // the balance under zero. On a shortage the prompt opens over this dialog, which stays as it
    // is.
    if (player->getUserData().gold < cost) {
        engine::log("You have not enough money");
        engine::log("You have money  %d", int(player->getUserData().gold));
        showBuyTip();
        return;
    }
    engine::log("You buy it");
    // The contents and the purchase record both read buyCount_, so they come before addCoin: a
    // gold change can refill the dialog through BUYUI and set buyCount_ back to 1. The cost was
    // fixed earlier for the same reason.
    buyContents();
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::SupPhyUI);
    purchases()->buyItem(shopId_, uint16_t(buyCount_));
    // The charge is passed as a wrapped unsigned negative. A cost of 150 becomes 4294967146, and
    // adding that to 500 in 32 bits gives 350.
    player->addCoin(0u - cost, COIN_BUY_WITH_GOLD);
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::SHOPUI);
    if (shop()->getType(id) != kGoldShownType) TipLayer::show(kBoughtText);
    // Refilled after the purchase is recorded, so the remaining quantity is current: limit 5 with
    // 3 bought now leaves 2.
    updateUI(nullptr);
}

// Bag items go into the bag; ids above 999 are silver.
void BuyItemLayer::buyContents() {
    UserDataModel* player = UserDataModel::getInstance();
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    const engine::Vec2 from = worldPosition(child(root_, "Image_Item"));
    int index = 0;
    // The stored counts are for one purchase, hence the inner loops: an entry holding 2 of an
    // item, bought 3 times, makes three calls of 2 and gives 6. The animation plays once per item,
    // whatever the quantity.
    for (const auto& [item, count] : shop()->getItems(unsigned(shopId_))) {
        if (item > kLastItemId) {
            for (int n = 0; n < buyCount_; ++n) player->addSilver(unsigned(count));
            AnimationManager::getInstance()->CoinGetCartoon(from, kSilverCoins, this, 0);
            player->setUpdateField(UPDATE_SILVER);
            hub->postNotification(this, ObserverName::KitchenUI);
            hub->postNotification(this, ObserverName::MAINUI);
        } else {
            for (int n = 0; n < buyCount_; ++n) player->getPackage()->addItem(unsigned(item), uint16_t(count));
            AnimationManager::getInstance()->itemGetCartoon(from, item, this, index);
        }
        ++index;
    }
}

void BuyItemLayer::onCloseButtonClick(engine::Ref*) {
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::GAME_MENU_RESUME);
    playSound("guanbichuangkou.mp3");
    empty();
}

// The emptied dialog stays on the scene and ignores later refills.
void BuyItemLayer::empty() {
    // These pointers refer to children that the last line removes, so they are cleared first. From
    // then on updateUI stops at its root_ check.
    root_ = nullptr;
    rechargePanel_ = nullptr;
    helpPanel_ = nullptr;
    icon_ = nullptr;
    totalLabel_ = countLabel_ = addButton_ = subButton_ = nullptr;
    removeAllChildrenWithCleanup(true);
}

void BuyItemLayer::showBuyTip() {
    // One prompt at a time: a second shortage while the panel is up, or still fading out, adds
    // nothing.
    if (rechargePanel_) return;
    rechargePanel_ = engine::ui::LayoutReader::load("ui/Shop_Recharge.json");
    if (!rechargePanel_) return;
    bindTouchEnded(child(rechargePanel_, "Button_Close"), this, &BuyItemLayer::onCloseBuyTipButtonClick);
    bindTouchEnded(child(rechargePanel_, "Button_Next"), this, &BuyItemLayer::onCloseBuyTipButtonClick);
    bindTouchEnded(child(rechargePanel_, "Button_Buy"), this, &BuyItemLayer::onBuyCoinButtonClick);
    // Starts at nothing, grows to 1.1 and settles at full size. The anchor in the middle makes it
    // grow around the centre of the visible area.
    rechargePanel_->setScale(0);
    rechargePanel_->setAnchorPoint({0.5f, 0.5f});
    rechargePanel_->setPosition(visibleCentre());
    rechargePanel_->runAction(engine::Sequence::createWithTwoActions(engine::ScaleTo::create(0.2f, 1.1f),
                                                                     engine::ScaleTo::create(0.3f, 1.0f)));
    addChild(rechargePanel_);
}

void BuyItemLayer::onCloseBuyTipButtonClick(engine::Ref*) {
    playSound("guanbichuangkou.mp3");
    leaveBuyTip();
}

void BuyItemLayer::onBuyCoinButtonClick(engine::Ref*) {
    // The recharge screen is a child of this dialog, not of the panel, so it stays when the panel
    // leaves.
    if (DepositLayer* recharge = DepositLayer::create()) addChild(recharge);
    leaveBuyTip();
}

void BuyItemLayer::leaveBuyTip() {
    if (!rechargePanel_) return;
    engine::ui::Widget* panel = rechargePanel_;
    // Ends an opening animation that is still running. On a second tap during the fade it also
    // cancels the pending removal, which is then scheduled anew.
    panel->stopAllActions();
    panel->runAction(engine::FadeOut::create(0.5f));
    panel->runAction(engine::Sequence::createWithTwoActions(engine::MoveBy::create(0.5f, {0, 200}),
                                                            engine::CallFunc::create([this, panel] {
                                                                // By now empty() may have cleared the pointer, so
                                                                // the panel is compared with the current one before
                                                                // anything is removed.
                                                                if (panel == rechargePanel_) removeBuyTip();
                                                            })));
}

void BuyItemLayer::removeBuyTip() {
    if (!rechargePanel_) return;
    rechargePanel_->removeFromParent();
    rechargePanel_ = nullptr;
}

// Works as a toggle: helpPanel_ being set means help is open, and the tap then lowers the
// background and drops the panel.
void BuyItemLayer::onHelpTipClick(engine::Ref*) {
    engine::ui::Widget* background = child(root_, "Image_bg");
    if (!background) return;
    if (helpPanel_) {
        background->runAction(engine::MoveBy::create(0.3f, {0, -kHelpRise}));
        helpPanel_->removeFromParentAndCleanup(true);
        helpPanel_ = nullptr;
        return;
    }
    helpPanel_ = engine::ui::LayoutReader::load("ui/Shop_Help.json");
    if (!helpPanel_) return;
    // Computed before the background moves, so the rise is added by hand. A background at y 400
    // with height 300 gives 400 + 200 - 450 = 150, one and a half heights below its raised
    // position.
    helpPanel_->setPositionY(background->getPositionY() + kHelpRise - 1.5f * background->getContentSize().height);
    helpPanel_->setVisible(false);
    addChild(helpPanel_);
    background->runAction(engine::Sequence::createWithTwoActions(engine::MoveBy::create(0.3f, {0, kHelpRise}),
                                                                 engine::CallFunc::create([this] { showHowToUse(); })));
}

// The panel's own scene stays hidden under the demonstration of the entry's first item, which
// brings its own play button; an entry without items has nothing to demonstrate.
void BuyItemLayer::showHowToUse() {
    // Called when the rise ends, 0.3 seconds after the tap; help may have been closed in the
    // meantime.
    if (!helpPanel_) return;
    helpPanel_->setVisible(true);
    if (auto* play = dynamic_cast<engine::ui::Button*>(child(helpPanel_, "Button_Play"))) {
        bindTouchEnded(play, this, &BuyItemLayer::onPlayButtonClick);
        play->setTitleText(ChineseTextModel::getInstance()->getDataWithCheckPointNum(kPlayText));
        play->setTitleFontName("Arial");
        play->setTitleFontSize(23);
    }
    setText(child(helpPanel_, "Label_Tip"), shop()->getHelpDes(unsigned(shopId_)));
    setShown(child(helpPanel_, "PlayScene"), false);
    const std::map<int, int> items = shop()->getItems(unsigned(shopId_));
    // The map is sorted by id, so the first item is the one with the lowest id: of items 3 and
    // 1000, item 3 is demonstrated.
    if (!items.empty()) ItemCartoonLayer::ItemCartoon(items.begin()->first, helpPanel_);
}

void BuyItemLayer::onPlayButtonClick(engine::Ref* sender) {
    if (auto* button = dynamic_cast<engine::ui::Widget*>(sender)) button->setVisible(false);
}
