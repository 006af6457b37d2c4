#pragma once

#include <cstddef>

class IWriteStream;

// A byte source with a status; the link reads whole blocks from it.
class IReadStream {
public:
    virtual ~IReadStream() = default;
    virtual std::size_t getSize() = 0;  // unread bytes
    virtual int getPosition() = 0;
    virtual int readBlock(void* destination, std::size_t n) = 0;  // 1 after copying n bytes, else 0
    virtual int getStatus() = 0;
    virtual IWriteStream* getWriteStream() = 0;
};
