#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/host/RecordingHostBridge.h"
#include "support/net/FakeGameServer.h"
#include "support/net/ScreenFixture.h"

// Counts the posts of one key.
class Posts : public engine::Ref {
public:
    explicit Posts(const char* key);
    ~Posts() override;
    void count(engine::Ref*) { ++seen; }
    int seen = 0;

private:
    const char* key_;
};

// The screen fixture with the feature screens registered, purchases going to a recording host
// (whose successes come back as RechargeSuc on the next frame) and, on demand, a logged-in
// player whose synchronisations reach a fake game server.
class FeatureFixture : public ScreenFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The widget of that name is tapped (its centre), then time passes for pop-ins to settle.
    void tapWidget(const std::string& name);
    // The host reports one purchase success; it is announced on the next frame.
    void reportPurchaseSuccess();
    // Logs the player in on a link to a fake game server.
    void connect();
    // The reason of every client-data synchronisation the server received, waiting for `count`
    // (and 0.2 s at least).
    std::vector<uint32_t> syncReasons(std::size_t count);
    // The ids of every message the server received, waiting for `count` (and 0.2 s at least).
    std::vector<uint16_t> receivedIds(std::size_t count);
    // Shop entry 9001 of type 3: ITEMS {501: 3, 1001: 500} at a price of 20 (discount 15), no limit.
    static void addFixtureEntry();

    template <class Screen>
    Screen* only() const {
        const std::vector<engine::Node*> found = nodesOfType(Screen().typeName());
        return found.size() == 1 ? dynamic_cast<Screen*>(found[0]) : nullptr;
    }

    engine::RecordingHostBridge host;
    std::unique_ptr<FakeGameServer> server;

private:
    void waitForPackets(std::size_t count);

    engine::HostBridge* previousHost_ = nullptr;
};
