#pragma once

// How the network thread paces itself and how long it waits for a packet to complete. Set on the
// main thread before the network thread starts and read-only afterwards.
struct LinkSettings {
    long pollMs = 200;  // one pass of the loop every this many milliseconds
    // Bytes that have not become a whole packet this long after they arrived end the link: a peer
    // that announced more than it sends would otherwise silence every later reply.
    long bodyTimeoutMs = 10000;
};
