#pragma once

#include <atomic>

// Wakes the network thread from its pause between passes: the main thread signals when it hands
// over a command or a packet, and the network thread waits on the descriptor together with its
// socket. A pipe, so that one poll covers both; at most one byte is ever unread in it.
class LinkWake {
public:
    LinkWake();
    ~LinkWake();
    LinkWake(const LinkWake&) = delete;
    LinkWake& operator=(const LinkWake&) = delete;

    // Any thread.
    void signal();
    // Network thread: readable while a signal is unconsumed; -1 when no pipe could be made.
    int descriptor() const { return readEnd_; }
    // Network thread, after its pause: what was signalled so far is about to be taken.
    void consume();

private:
    int readEnd_ = -1;
    int writeEnd_ = -1;
    std::atomic<bool> signalled_{false};
};
