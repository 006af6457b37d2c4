#pragma once

#include "net/thread/Timespan.h"

// A point in time in microseconds since the epoch, taken from the time of day.
class Timestamp {
public:
    using TimeVal = std::int64_t;

    Timestamp();  // now
    explicit Timestamp(TimeVal microseconds) : ts_(microseconds) {}

    void update();  // becomes now
    TimeVal epochMicroseconds() const { return ts_; }
    Timespan elapsed() const;  // from this point until now

    Timespan operator-(const Timestamp& other) const { return Timespan(ts_ - other.ts_); }
    Timestamp operator+(const Timespan& span) const {
        return Timestamp(ts_ + span.totalMicroseconds());
    }

private:
    TimeVal ts_ = 0;
};
