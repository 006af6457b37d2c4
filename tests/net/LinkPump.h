#pragma once

#include <unistd.h>

#include <cstddef>

#include "net/link/ClientBase.h"
#include "support/net/FakeGameServer.h"

// Pumps the link until the server has `count` packets; bounded by rounds, not by a clock.
inline bool pumpUntilPackets(ClientBase* link, FakeGameServer& server, std::size_t count) {
    for (int round = 0; round < 500; ++round) {
        link->update(ClientBase::kPumpInterval);
        if (server.packets().size() >= count) return true;
        usleep(10000);
    }
    return false;
}

// Pumps the link until it is connected; bounded by rounds, not by a clock.
inline bool pumpUntilConnected(ClientBase* link) {
    for (int round = 0; round < 500 && !link->isConnected(); ++round) {
        link->update(ClientBase::kPumpInterval);
        usleep(10000);
    }
    return link->isConnected();
}
