#include "net/link/LinkWake.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {
bool makeNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 && fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}
}  // namespace

LinkWake::LinkWake() {
    int ends[2];
    if (pipe(ends) != 0) return;
    if (!makeNonBlocking(ends[0]) || !makeNonBlocking(ends[1])) {
        close(ends[0]);
        close(ends[1]);
        return;
    }
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
}

LinkWake::~LinkWake() {
    if (readEnd_ >= 0) close(readEnd_);
    if (writeEnd_ >= 0) close(writeEnd_);
}

// Only the first signal since the last consume writes: the pipe never fills.
void LinkWake::signal() {
    if (writeEnd_ < 0 || signalled_.exchange(true)) return;
    const char byte = 1;
    while (write(writeEnd_, &byte, 1) < 0 && errno == EINTR) {
    }
}

// Cleared after the pipe is emptied: a signal in between writes nothing, and what it announced is
// taken by the pass that follows.
void LinkWake::consume() {
    if (readEnd_ < 0) return;
    char bytes[16];
    while (read(readEnd_, bytes, sizeof bytes) > 0) {
    }
    signalled_.store(false);
}
