/*
 * Remembers the buyer and pack of the last recharge that started and, on a success notification,
 * credits the pack's gold if the recharge port names that buyer.
 */
#include "features/PackPurchase.h"

#include "app/RechargePort.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/ShopModels.h"
#include "data/player/UserDataModel.h"

PackPurchase::PackPurchase() {
    NotificationCenterExtra::getInstance()->registeObserver(
        this, ENGINE_CALLFUNCO_SELECTOR(PackPurchase::onRechargeSuc), ObserverName::RechargeSuc, nullptr);
}

PackPurchase::~PackPurchase() { NotificationCenterExtra::getInstance()->removeObserver(this, ObserverName::RechargeSuc); }

void PackPurchase::start(int buyer, int pack) {
    RechargeModel* packs = RechargeModel::getInstance();
    // When the port refuses, the earlier buyer and pack stay as they were, so they still describe
    // the last purchase that did start.
    if (!RechargePort::start(buyer, packs->getRechargeCode(pack), packs->getMoney(pack))) return;
    buyer_ = buyer;
    pack_ = pack;
}

void PackPurchase::reset() {
    buyer_ = 0;
    pack_ = 0;
}

void PackPurchase::onRechargeSuc(engine::Ref*) {
    if (!RechargePort::startedBy(buyer_)) return;
    UserDataModel::getInstance()->addCoin(unsigned(RechargeModel::getInstance()->getCoin(pack_)), COIN_RECHARGE);
}
