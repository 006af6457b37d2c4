#pragma once

// Work that a Thread runs on its own POSIX thread.
class Runnable {
public:
    virtual ~Runnable() = default;
    virtual void run() = 0;
};
