/*
 * Listens for the host's success notice for as long as the record exists, so a gold pack is
 * credited whichever screens are open; start keeps what that notice will need.
 */
#include "features/PurchaseRecord.h"

#include "app/RechargePort.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/ShopModels.h"
#include "data/player/UserDataModel.h"

PurchaseRecord::PurchaseRecord() {
    NotificationCenterExtra::getInstance()->registeObserver(
        this, ENGINE_CALLFUNCO_SELECTOR(PurchaseRecord::onRechargeSuc), ObserverName::RechargeSuc, nullptr);
}

PurchaseRecord::~PurchaseRecord() { NotificationCenterExtra::getInstance()->removeObserver(this, ObserverName::RechargeSuc); }

void PurchaseRecord::start(int buyer, Kind kind, int product, int code, int price) {
    buyer_ = buyer;
    kind_ = kind;
    product_ = product;
    // The record is filled first, so a success reported during this call already finds the right
    // purchase.
    RechargePort::start(code, price);
}

void PurchaseRecord::reset() {
    buyer_ = 0;
    kind_ = Kind::None;
    product_ = 0;
}

void PurchaseRecord::onRechargeSuc(engine::Ref*) {
    if (kind_ != Kind::RechargePack) return;
    UserDataModel::getInstance()->addCoin(unsigned(RechargeModel::getInstance()->getCoin(product_)), COIN_RECHARGE);
}
