/*
 * Answers the host calls on a desktop: the device id comes from the stored settings and is drawn
 * at random on first use, and a purchase goes straight to the inherited success report.
 */
#include "engine/host/DesktopHostBridge.h"

#include <cstdio>
#include <random>

#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"

namespace engine {

const char* const DesktopHostBridge::kDeviceIdKey = "device-id";

namespace {

// 128 bits from the system's entropy source as 32 lowercase hex digits.
std::string newDeviceId() {
    std::random_device entropy;
    std::string id;
    for (int word = 0; word < 4; ++word) {
        char hex[9];
        // Zero padding keeps each word at 8 digits, so 0x1f becomes 0000001f; the ninth byte of
        // hex holds the terminator.
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(entropy()));
        id += hex;
    }
    return id;
}

}  // namespace

std::string DesktopHostBridge::getDeviceId() {
    UserDefault* settings = UserDefault::getInstance();
    std::string id = settings->getStringForKey(kDeviceIdKey, "");
    if (id.empty()) {
        id = newDeviceId();
        settings->setStringForKey(kDeviceIdKey, id);
        settings->flush();
    }
    return id;
}

void DesktopHostBridge::startPurchase(int productCode, int roleId, int price) {
    log("desktop host: purchase of product %d for role %d at price %d succeeds", productCode, roleId, price);
    onPurchaseSuc();
}

}  // namespace engine
