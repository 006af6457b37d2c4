/*
 * Shows one gift bag and hands out its items once a purchase has succeeded. create stores the
 * bag's id before init, since loading the layout already reads the table with it. onBuy only
 * starts the payment; the grant comes later through the two observers set up in the constructor,
 * and both paths end in updateGiftBagBuy. That method fills the player's package, plays the item
 * animations and then posts two notifications.
 */
#include "features/GiftBagLayer.h"

#include <string>

#include "app/AnimationManager.h"
#include "app/RechargePort.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/ItemModel.h"
#include "data/ShopModels.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "features/FeatureWidgets.h"

using namespace FeatureWidgets;

namespace {

const char* const kImages[] = {"Image_20", "Image_21", "Image_22"};
const char* const kCounts[] = {"Label_59", "Label_60", "Label_61"};

}  // namespace

// The hub calls back into this object, so each registration here needs its removal in the
// destructor. buyer_ ties a later payment success to this layer, see buyGiftSuc.
GiftBagLayer::GiftBagLayer() : buyer_(RechargePort::newBuyer()) {
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(GiftBagLayer::buyGiftSuc), ObserverName::RechargeSuc, nullptr);
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(GiftBagLayer::updateGiftBagBuy), ObserverName::GIFTBAGBUY,
                         nullptr);
}

GiftBagLayer::~GiftBagLayer() {
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    hub->removeObserver(this, ObserverName::RechargeSuc);
    hub->removeObserver(this, ObserverName::GIFTBAGBUY);
}

GiftBagLayer* GiftBagLayer::create(int id) {
    auto* layer = new GiftBagLayer();
    layer->id_ = id;
    // A failed init must delete the layer by hand, as autorelease has not taken it over yet; the
    // destructor then also removes the observers.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GiftBagLayer::init() {
    if (!BasicLayer::init()) return false;
    loadGUILayer();
    return root_ != nullptr;
}

void GiftBagLayer::loadGUILayer() {
    root_ = engine::ui::LayoutReader::load("ui/Signin_4.json");
    if (!root_) return;
    addChild(root_);
    bindTouchEnded(child(root_, "Button_Buy"), this, &GiftBagLayer::onBuy);
    bindTouchEnded(child(root_, "Button_Nexttime"), this, &GiftBagLayer::onNexttime);
    for (int n = 0; n < kItems; ++n) {
        images_[n] = child(root_, kImages[n]);
        counts_[n] = child(root_, kCounts[n]);
    }
    total_ = child(root_, "Label_63");
    // Comes last because it writes into the widgets gathered above.
    initData();
}

void GiftBagLayer::initData() {
    GiftBagModel* bags = GiftBagModel::getInstance();
    const GiftBagElem* bag = bags->getData(id_);
    if (!bag) return;
    const int shown = bag->Item3Num != 0 ? kItems : kItems - 1;
    for (int n = 0; n < shown; ++n) {
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(images_[n])) {
            image->loadTexture(ItemModel::getInstance()->getItemIcon(unsigned(bags->getItemId(id_, n))),
                               engine::ui::TextureResType::PLIST);
        }
    }
    // With two items the third frame is hidden and the other two move to x 370 and 550 at the same
    // height.
    if (bag->Item3Num == 0) {
        setShown(child(root_, "Image_57"), false);
        if (engine::ui::Widget* frame = child(root_, "Image_56")) frame->setPosition({550, 540});
        if (engine::ui::Widget* frame = child(root_, "Image_55")) frame->setPosition({370, 540});
    }
    for (int n = 0; n < kItems; ++n) setText(counts_[n], "x" + std::to_string(bags->getItemNum(id_, n)));
    setText(total_, std::to_string(bag->Total));
}

void GiftBagLayer::onBuy(engine::Ref*) {
    GiftBagModel* bags = GiftBagModel::getInstance();
    RechargePort::start(buyer_, bags->getGiftCode(id_), bags->getGiftCost(id_));
}

void GiftBagLayer::onNexttime(engine::Ref*) { removeFromParentAndCleanup(true); }

// Only the success of this offer's own purchase grants it.
void GiftBagLayer::buyGiftSuc(engine::Ref* sender) {
    if (RechargePort::startedBy(buyer_)) updateGiftBagBuy(sender);
}

void GiftBagLayer::updateGiftBagBuy(engine::Ref*) {
    GiftBagModel* bags = GiftBagModel::getInstance();
    UserDataModel* player = UserDataModel::getInstance();
    // The amount is cast to 16 bits, so a table entry has to stay at or below 65535.
    for (int n = 0; n < kItems; ++n) {
        player->getPackage()->addItem(unsigned(bags->getItemId(id_, n)), uint16_t(bags->getItemNum(id_, n)));
    }
    // A third count of 0 limits the animation to two pictures, so nothing flies from the empty
    // place.
    const int animated = bags->getItemNum(id_, 2) != 0 ? kItems : kItems - 1;
    for (int n = 0; n < animated; ++n) {
        AnimationManager::getInstance()->itemGetCartoon(worldPosition(images_[n]), bags->getItemId(id_, n), this, n);
    }
    player->setUpdateField(UPDATE_GOLD);
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    // Posted after the items are in the package, so a listener that reads the package finds them
    // there.
    hub->postNotification(nullptr, ObserverName::MAINUI);
    hub->postNotification(nullptr, ObserverName::HideGiftBagBuy);
}
