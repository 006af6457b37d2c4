#pragma once

#include <functional>

// How a screen below the server link starts a real-money purchase through the host: the link
// installs the sender at start-up. Its success comes back as the RechargeSuc notification; a
// failed or cancelled purchase sends nothing back.
struct RechargePort {
    using Sender = std::function<void(int code, int price)>;
    static inline Sender send;

    // False when no sender is installed: nothing was started.
    static bool start(int code, int price) {
        if (!send) return false;
        send(code, price);
        return true;
    }
};
