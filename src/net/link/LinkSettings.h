#pragma once

// How the network thread paces itself and how long it waits for a packet to complete. Set on the
// main thread before the network thread starts and read-only afterwards.
struct LinkSettings {
    long pollMs = 200;  // one pass of the loop every this many milliseconds
    // The pause between passes ends as soon as there is something to do (a command or a packet
    // from the main thread, bytes from the peer, room for bytes still unwritten, a whole packet
    // still buffered); pollMs then bounds it. A host on the virtual clock, whose frames wait for
    // each awaited reply, sets it so that they wait for the server rather than for the pass.
    bool wakeOnActivity = false;
    // Bytes that have not become a whole packet this long after they arrived end the link: a peer
    // that announced more than it sends would otherwise silence every later reply.
    long bodyTimeoutMs = 10000;
};
