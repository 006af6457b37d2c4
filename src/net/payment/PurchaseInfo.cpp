#include "net/payment/PurchaseInfo.h"

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "engine/host/HostBridge.h"

PurchaseInfo* PurchaseInfo::getInstance() {
    static PurchaseInfo instance;
    return &instance;
}

void PurchaseInfo::connectToHost() {
    engine::HostBridge::setPurchaseSuccessHandler([] { PurchaseInfo::getInstance()->sendPurchaseSucMsg(); });
}

void PurchaseInfo::sendPurchaseSucMsg() {
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::RechargeSuc);
}
