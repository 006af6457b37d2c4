/*
 * Turns the host's purchase success into a RechargeSuc notification; connectToHost() must run
 * first to install the handler.
 */
#include "net/payment/PurchaseInfo.h"

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "engine/host/HostBridge.h"

void PurchaseInfo::connectToHost() {
    engine::HostBridge::setPurchaseSuccessHandler([] { PurchaseInfo::getInstance()->sendPurchaseSucMsg(); });
}

void PurchaseInfo::sendPurchaseSucMsg() {
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::RechargeSuc);
}
