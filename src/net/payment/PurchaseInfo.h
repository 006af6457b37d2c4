#pragma once

#include "base/Singleton.h"

// Announces a real-money purchase success to the game as RechargeSuc. The host reports the
// success on a thread of its own; the announcement is made on the main thread.
class PurchaseInfo : public Singleton<PurchaseInfo> {
public:
    // Main thread. Makes every success the host reports reach sendPurchaseSucMsg() on the next frame.
    void connectToHost();
    // Main thread. Posts RechargeSuc with no sender.
    void sendPurchaseSucMsg();

private:
    friend class Singleton<PurchaseInfo>;
    PurchaseInfo() = default;
};
