#pragma once

#include "engine/host/HostBridge.h"

namespace engine {

// The desktop program's stand-in for the phone's host app: a device id made once and kept in the
// stored settings, and purchases that are logged and succeed at once.
class DesktopHostBridge : public HostBridge {
public:
    // Main thread (it reads the stored settings).
    std::string getDeviceId() override;
    bool hasActivity() override { return true; }
    // Reports the success through onPurchaseSuc(), so it arrives on the next frame like the phone's.
    void startPurchase(int productCode, int roleId, int price) override;

    static const char* const kDeviceIdKey;
};

}  // namespace engine
