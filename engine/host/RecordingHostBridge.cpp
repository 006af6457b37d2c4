/*
 * Logs each host call as text before answering, and keeps purchases in typed form too, so tests
 * can check order and arguments.
 */
#include "engine/host/RecordingHostBridge.h"

#include <thread>

namespace engine {

std::string RecordingHostBridge::getDeviceId() {
    calls_.push_back("getDeviceId");
    return deviceId_;
}

bool RecordingHostBridge::hasActivity() {
    calls_.push_back("hasActivity");
    return hasActivity_;
}

void RecordingHostBridge::startPurchase(int productCode, int roleId, int price) {
    calls_.push_back("startPurchase " + std::to_string(productCode) + " " + std::to_string(roleId) + " " +
                     std::to_string(price));
    purchases_.push_back({productCode, roleId, price});
}

void RecordingHostBridge::reportPurchaseSuccessFromHostThread() {
    // Once joined, the news is already queued, but the handler still waits for the main thread to
    // run its queue.
    std::thread host(&HostBridge::onPurchaseSuc);
    host.join();
}

}  // namespace engine
