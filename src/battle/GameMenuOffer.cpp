#include "app/MaskingLayer.h"
#include "app/RechargePort.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/GameMenuLayer.h"
#include "data/ShopModels.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace {

const char* const kOfferTickKey = "KeepPlayTipCountDown";
// Above the display's widgets, below its input mask.
constexpr int kOfferZOrder = 50;

Package* bag() { return UserDataModel::getInstance()->getPackage(); }

engine::ui::Widget* in(engine::Node* offer, const char* name) {
    return offer ? engine::ui::Helper::seekWidgetByName(offer, name) : nullptr;
}

}  // namespace

// The offer keeps the board out of reach while it is open: a level out of moves is not played on
// until five more moves are granted.
void GameMenuLayer::keepPlayWithAddStep() {
    if (offer_) return;
    engine::ui::Widget* panel = engine::ui::LayoutReader::load(ToolFunc::getFullPathWithParam(PathConfig::RES_UI, "Shop_Buy_add5.json"));
    if (!panel) return;
    offer_ = engine::Node::create();
    offer_->addChild(MaskingLayer::create(), -1);
    offer_->addChild(panel);
    addChild(offer_, kOfferZOrder);
    using Touch = engine::ui::Widget::TouchEventType;
    if (engine::ui::Widget* close = in(offer_, "Button_Close"))
        close->addTouchEventListener([this](engine::Ref*, Touch type) {
            if (type == Touch::ENDED) onCloseKeepPlayClick();
        });
    if (engine::ui::Widget* buy = in(offer_, "Button_Buy"))
        buy->addTouchEventListener([this](engine::Ref*, Touch type) {
            if (type == Touch::ENDED) onBuyKeepPlayClick();
        });
    offerCountdown_ = kOfferSeconds;
    if (auto* label = dynamic_cast<engine::ui::TextBMFont*>(in(offer_, "BitmapLabel_donghua"))) label->setString(std::to_string(offerCountdown_));
    schedule([this](float dt) { KeepPlayTipCountDown(dt); }, 1.0f, kOfferTickKey);
    updataKeepPlayWithAddStep();
}

void GameMenuLayer::updataKeepPlayWithAddStep() {
    const int owned = bag()->getItemNum(kAddStepItem);
    if (engine::ui::Widget* buyLook = in(offer_, "Image_29")) buyLook->setVisible(owned < 1);
    if (engine::ui::Widget* ownedLook = in(offer_, "Image_yiyou")) ownedLook->setVisible(owned >= 1);
    if (owned < 1) return;
    if (auto* count = dynamic_cast<engine::ui::Text*>(in(offer_, "Label_num"))) count->setString(std::to_string(owned));
}

// The label runs 10 to 0; the tick after 0 closes the offer and ends the level.
void GameMenuLayer::KeepPlayTipCountDown(float) {
    if (!offer_) return;
    if (offerCountdown_ != 0) {
        if (!paused_) --offerCountdown_;
        if (auto* label = dynamic_cast<engine::ui::TextBMFont*>(in(offer_, "BitmapLabel_donghua")))
            label->setString(std::to_string(offerCountdown_));
        return;
    }
    closeKeepPlayLayer();
    endLevel();
}

void GameMenuLayer::onCloseKeepPlayClick() {
    closeKeepPlayLayer();
    endLevel();
}

// A purchase holds the countdown until its success; a cancelled one leaves the offer held and
// open until the player closes it. Without a 506 button no booking takes an owned extension, so
// it leaves the bag here and is spent exactly once.
void GameMenuLayer::onBuyKeepPlayClick() {
    if (bag()->getItemNum(kAddStepItem) >= 1) {
        if (!getBattleBtn(kAddStepItem)) bag()->delItem(kAddStepItem, 1);
        onBuyKeepPlaySuc();
        return;
    }
    ShopDataModel* shop = ShopDataModel::getInstance();
    paused_ = true;
    pendingPurchase_ = -1;
    itemPurchaseHold_ = false;
    RechargePort::start(offerBuyer_, shop->getCodeId(kAddStepShopRow), shop->getMoney(kAddStepShopRow));
}

// The board applies item 506 like a chosen one: the effects layer adds the moves and the strip
// books the use.
void GameMenuLayer::onBuyKeepPlaySuc() {
    if (!offer_) return;
    paused_ = false;
    dealWithItemFun(kAddStepItem);
    NotificationCenterExtra::getInstance()->postNotificationWithDelay(this, ObserverName::ONDAOJUMODE_BEGIN_INGAME);
    closeKeepPlayLayer();
    removeMaskLayer();
}

void GameMenuLayer::closeKeepPlayLayer() {
    if (!offer_) return;
    offer_->removeFromParent();
    offer_ = nullptr;
    offerCountdown_ = kOfferSeconds;
    unschedule(kOfferTickKey);
}
