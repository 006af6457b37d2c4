/*
 * Passes a purchase to the host if it has an activity, and otherwise only logs.
 */
#include "net/payment/RechargeMethod.h"

#include "data/player/UserDataModel.h"
#include "engine/host/HostBridge.h"
#include "engine/services/Log.h"

void RechargeMethod::sendRechargeMsg(int code, int price) {
    engine::HostBridge* host = engine::HostBridge::getInstance();
    const bool hasActivity = host && host->hasActivity();
    if (hasActivity) {
        engine::log("get jobj");
        host->startPurchase(code, UserDataModel::getInstance()->getUserData().id, price);
    } else {
        engine::log("no get jobj");
    }
    // Logged on both paths, so it does not show that a purchase was started.
    engine::log("jni-java done");
}
