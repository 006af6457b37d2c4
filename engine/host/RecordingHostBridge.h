#pragma once

#include <string>
#include <vector>

#include "engine/host/HostBridge.h"

namespace engine {

// A host for tests: answers with a settable device id, records every call in order and lets the
// test report a purchase success from a thread of its own, as the phone's host does.
class RecordingHostBridge : public HostBridge {
public:
    struct Purchase {
        int productCode;
        int roleId;
        int price;
        bool operator==(const Purchase& other) const {
            return productCode == other.productCode && roleId == other.roleId && price == other.price;
        }
    };

    std::string getDeviceId() override;
    bool hasActivity() override;
    void startPurchase(int productCode, int roleId, int price) override;

    void setDeviceId(const std::string& id) { deviceId_ = id; }
    void setHasActivity(bool has) { hasActivity_ = has; }

    // Calls onPurchaseSuc() on a new thread and waits for that thread to end.
    void reportPurchaseSuccessFromHostThread();

    // Every call in order, e.g. "getDeviceId", "hasActivity", "startPurchase 7 1001 6".
    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<Purchase>& purchases() const { return purchases_; }

private:
    std::string deviceId_ = "test-device";
    bool hasActivity_ = true;
    std::vector<std::string> calls_;
    std::vector<Purchase> purchases_;
};

}  // namespace engine
