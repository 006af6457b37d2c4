#include "engine/host/HostBridge.h"

#include "engine/core/MainThreadQueue.h"

namespace engine {

namespace {

HostBridge* activeBridge = nullptr;

// Touched only on the main thread: set by the game, read by the queued job.
std::function<void()>& purchaseSuccessHandler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

HostBridge* HostBridge::getInstance() { return activeBridge; }

void HostBridge::setInstance(HostBridge* bridge) { activeBridge = bridge; }

void HostBridge::onPurchaseSuc() {
    MainThreadQueue::getInstance().post([] {
        // A copy, so the handler may replace itself while it runs.
        const std::function<void()> handler = purchaseSuccessHandler();
        if (handler) handler();
    });
}

void HostBridge::setPurchaseSuccessHandler(std::function<void()> handler) {
    purchaseSuccessHandler() = std::move(handler);
}

}  // namespace engine
