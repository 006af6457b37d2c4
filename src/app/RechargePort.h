#pragma once

#include <functional>

// How a screen below the server link starts a real-money purchase through the host: the link
// installs the sender at start-up. Its success comes back as the RechargeSuc notification; a
// failed or cancelled purchase sends nothing back.
//
// The host reports each success without saying which purchase it was, so the port keeps who
// started the last purchase: every start replaces it, and a success belongs to that buyer alone,
// whichever area it lives in. A success does not clear it, since the host reports one success
// per purchase and two late successes must both be honoured; a buyer that must be credited once
// keeps that rule itself.
struct RechargePort {
    using Sender = std::function<void(int code, int price)>;
    static inline Sender send;

    // A number for one buyer (a screen, or one kind of purchase of a screen), never handed out
    // twice.
    static int newBuyer() { return ++lastBuyer_; }

    // The purchase of `buyer` goes to the host and becomes the last one started. False when no
    // sender is installed: nothing was started and the last purchase stays what it was.
    static bool start(int buyer, int code, int price) {
        if (!send) return false;
        starter_ = buyer;
        send(code, price);
        return true;
    }

    // True when `buyer` started the last purchase: a success now is its own.
    static bool startedBy(int buyer) { return buyer != 0 && buyer == starter_; }

    // Forgets the last purchase (tests).
    static void forget() { starter_ = 0; }

private:
    static inline int lastBuyer_ = 0;
    static inline int starter_ = 0;
};
