#pragma once

#include "base/Singleton.h"

// Starts real-money purchases in the host application. The outcome is not returned: a success
// comes back later as RechargeSuc (PurchaseInfo); a failure or a cancellation is never reported.
class RechargeMethod : public Singleton<RechargeMethod> {
public:
    // Main thread. Hands (code, the player's role id, price) to the host when it has an activity.
    void sendRechargeMsg(int code, int price);

private:
    friend class Singleton<RechargeMethod>;
    RechargeMethod() = default;
};
