#pragma once

#include <cstdint>

// The state of the game-server link, held by ClientBase on the main thread. The network thread
// reports link events with the same byte values (Connected, Disconnected, ConnectFailed).
enum class ConnectStatus : std::uint8_t {
    Connected = 0x20,
    Connecting = 0x21,
    Disconnected = 0x23,
    ConnectFailed = 0x24,
    Closing = 0x25,
};

// What the main thread asks of the network thread.
enum class NetCommand : std::uint8_t {
    Start = 1,    // connect now, also when already connected
    Connect = 2,  // connect only when not connected
    Close = 3,    // close the socket
};
