/*
 * Shows the gold packs and starts their purchase. Loading fills each pack's texts and stores its
 * number as the button's tag; a tap reads the tag back, remembers where the button was and hands
 * the pack to PackPurchase together with buyer_. When a success is announced, rechargeSuc checks
 * that this screen's buyer started it and plays the coin animation from the remembered place.
 */
#include "features/DepositLayer.h"

#include <cstdio>
#include <string>

#include "app/AnimationManager.h"
#include "app/MaskingLayer.h"
#include "app/RechargePort.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/ShopModels.h"
#include "engine/ui/LayoutReader.h"
#include "features/FeatureWidgets.h"
#include "features/PackPurchase.h"

using namespace FeatureWidgets;

namespace {

constexpr int kGoldKind = 1;
// The number of flying coins grows with the pack number: pack 1 shows 3, pack 4 shows 12.
constexpr int kCoinsPerPack = 3;

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// The %g format drops trailing zeros, so 8.5 stays "8.5" and 8.0 becomes "8".
std::string discountText(float discount) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(discount));
    return text;
}

}  // namespace

DepositLayer::DepositLayer() : buyer_(RechargePort::newBuyer()) {
    NotificationCenterExtra::getInstance()->registeObserver(
        this, ENGINE_CALLFUNCO_SELECTOR(DepositLayer::rechargeSuc), ObserverName::RechargeSuc, nullptr);
}

DepositLayer::~DepositLayer() { NotificationCenterExtra::getInstance()->removeObserver(this, ObserverName::RechargeSuc); }

bool DepositLayer::init() {
    if (!BasicLayer::init()) return false;
    loadFeatureSheet();
    loadGUILayer();
    // A missing layout makes init fail, so no screen is left without its close button.
    if (!root_) return false;
    addChild(MaskingLayer::create(), -1);
    return true;
}

void DepositLayer::loadGUILayer() {
    root_ = engine::ui::LayoutReader::load("ui/recharge.json");
    if (!root_) return;
    addChild(root_);
    RechargeModel* packs = RechargeModel::getInstance();
    // Packs and widget names count from 1, the array from 0, hence n - 1.
    for (int n = 1; n <= kPacks; ++n) {
        engine::ui::Widget* button = child(root_, numbered("Button_buy", n));
        buyButtons_[n - 1] = button;
        if (button) button->setTag(n);
        bindTouchEnded(button, this, &DepositLayer::onBuyButtonClick);
        setText(child(root_, numbered("AtlasLabel_num", n)), std::to_string(packs->getCoin(n)));
        setText(child(root_, numbered("BitmapLabel_", n)), std::to_string(packs->getMoney(n)));
        setText(child(root_, numbered("Label_zhekou", n)), discountText(packs->getDiscNum(n)));
        if (packs->getDiscNum(n) == 0) setShown(child(root_, numbered("Image_zhekou", n)), false);
    }
    setShown(child(root_, "Image_bg4"), false);
    bindTouchEnded(child(root_, "Button_close"), this, &DepositLayer::onCloseButtonClick);
    // Must be set before enterAction, which receives it.
    setEnterPosition(topBarButtonPosition("Button_jinbi"));
    enterAction(root_, getEnterPosition());
}

void DepositLayer::onBuyButtonClick(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    chosenPack_ = button->getTag();
    // Kept at the tap because the success arrives later, when the sender is no longer at hand.
    chosenPosition_ = worldPosition(button);
    PackPurchase::getInstance()->start(buyer_, chosenPack_);
}

// The gold itself is credited by the pack's purchase; the screen shows where it came from.
void DepositLayer::rechargeSuc(engine::Ref*) {
    // The notification goes to each registered observer, so purchases started elsewhere are
    // filtered out here.
    if (!RechargePort::startedBy(buyer_)) return;
    playSound("tongyongquedinganjian.mp3");
    AnimationManager::getInstance()->CoinGetCartoon(chosenPosition_, kCoinsPerPack * chosenPack_, this, kGoldKind);
}

void DepositLayer::onCloseButtonClick(engine::Ref*) {
    playSound("guanbichuangkou.mp3");
    endAction(root_);
}
