#pragma once

#include <functional>
#include <string>

namespace engine {

// What the phone's host app offers the game. The game reaches the active bridge through
// getInstance(); the desktop host and the tests install their own.
class HostBridge {
public:
    virtual ~HostBridge() = default;

    // The active bridge, not owned; null until one is installed.
    static HostBridge* getInstance();
    static void setInstance(HostBridge* bridge);

    virtual std::string getDeviceId() = 0;
    // False when the host has no activity to start a purchase on.
    virtual bool hasActivity() = 0;
    // Hands a real-money purchase to the host; a success comes back through onPurchaseSuc().
    virtual void startPurchase(int productCode, int roleId, int price) = 0;

    // Called by the host after each successful purchase, on any thread: it only queues the news
    // for the main thread, where the handler runs at the start of the next frame.
    static void onPurchaseSuc();
    // Main thread. Receives every purchase success; an empty handler drops them.
    static void setPurchaseSuccessHandler(std::function<void()> handler);
};

}  // namespace engine
