#pragma once

#include <cstddef>

// A byte sink with a status; the link writes whole packets to it.
class IWriteStream {
public:
    virtual ~IWriteStream() = default;
    virtual int getStatus() = 0;
    virtual int getPosition() = 0;
    virtual int writeBlock(const void* data, std::size_t n) = 0;  // non-zero when all n bytes went out
};
