#pragma once

#include <unistd.h>

#include <cstddef>

#include "net/link/ClientBase.h"
#include "support/net/FakeGameServer.h"

// Pumping a link in tests: rounds of one update and 10 ms for the link's thread, bounded by
// rounds, not by a clock.
namespace LinkPump {

constexpr int kRounds = 500;

inline void round(ClientBase* link) {
    link->update(ClientBase::kPumpInterval);
    usleep(10000);
}

// Pumps until `done` holds, at most `rounds` rounds; true when it held.
template <class Done>
bool until(ClientBase* link, Done done, int rounds = kRounds) {
    for (int count = 0; count < rounds && !done(); ++count) round(link);
    return done();
}

template <class Done>
bool until(Done done, int rounds = kRounds) {
    return until(ClientBase::Instance(), done, rounds);
}

// A fixed number of rounds, so that a packet sent by mistake has arrived too.
inline void rounds(int count) {
    for (int done = 0; done < count; ++done) round(ClientBase::Instance());
}

}  // namespace LinkPump

// Pumps the link until the server has `count` packets.
inline bool pumpUntilPackets(ClientBase* link, FakeGameServer& server, std::size_t count) {
    return LinkPump::until(link, [&] { return server.packets().size() >= count; });
}

// Pumps the link until it is connected.
inline bool pumpUntilConnected(ClientBase* link) {
    return LinkPump::until(link, [link] { return link->isConnected(); });
}
