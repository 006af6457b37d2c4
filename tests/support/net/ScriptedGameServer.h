#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "support/net/FakeGameServer.h"

// A game server on loopback that answers by itself: each request whose id has a reply in its
// table gets that reply, in the protocol's framing, as soon as it has arrived whole. A request
// without one is named on stderr and left unanswered. It keeps listening for `lifetime`.
class ScriptedGameServer {
public:
    using Reply = std::function<std::vector<std::uint8_t>(const FakeGameServer::Packet& request)>;
    // The role the login reply assigns.
    static constexpr std::uint32_t kRoleId = 1;

    explicit ScriptedGameServer(std::chrono::milliseconds lifetime);
    ~ScriptedGameServer();
    ScriptedGameServer(const ScriptedGameServer&) = delete;
    ScriptedGameServer& operator=(const ScriptedGameServer&) = delete;

    std::uint16_t port() const { return server_.port(); }
    static std::string host() { return FakeGameServer::host(); }

    // How many requests with this id arrived so far.
    int received(std::uint16_t msgId) const;

    // What a fresh player's game asks on its way through the home map and the levels: the login
    // succeeds for kRoleId, a synchronisation is acknowledged with nothing to take over, the
    // friend list and the level ranks are empty, the tasks are the first day's, the sign-in board
    // is a new player's on its first day (today open until signed once) and the kitchen is a
    // first-level one with empty slots. The replies of one table share their sign-in state.
    static std::map<std::uint16_t, Reply> standardReplies();

private:
    void answer();

    FakeGameServer server_;
    const std::map<std::uint16_t, Reply> replies_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
