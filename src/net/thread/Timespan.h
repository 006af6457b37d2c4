/*
 * Keeps a duration as one microsecond count, which the constructors fill from larger units and the
 * accessors and operators read. Each unit constant is built on a smaller one, so they all count
 * microseconds.
 */
#pragma once

#include <cstdint>

// A signed duration in microseconds. 64 bits, so that differences of wall-clock times never wrap.
class Timespan {
public:
    using TimeDiff = std::int64_t;

    Timespan() = default;
    // Explicit, so a bare number cannot pass for a duration; a caller holding milliseconds
    // multiplies by kMilliseconds first.
    explicit Timespan(TimeDiff microseconds) : span_(microseconds) {}
    Timespan(long seconds, long microseconds)
        : span_(TimeDiff(seconds) * kSeconds + microseconds) {}
    Timespan(int days, int hours, int minutes, int seconds, int microseconds)
        : span_(TimeDiff(days) * kDays + TimeDiff(hours) * kHours + TimeDiff(minutes) * kMinutes +
                TimeDiff(seconds) * kSeconds + microseconds) {}

    TimeDiff totalMicroseconds() const { return span_; }
    // Division cuts towards zero: 1999 microseconds give 1 and -1999 give -1.
    TimeDiff totalMilliseconds() const { return span_ / kMilliseconds; }

    Timespan operator+(const Timespan& other) const { return Timespan(span_ + other.span_); }
    Timespan operator-(const Timespan& other) const { return Timespan(span_ - other.span_); }
    bool operator<(const Timespan& other) const { return span_ < other.span_; }
    bool operator<=(const Timespan& other) const { return span_ <= other.span_; }

    static constexpr TimeDiff kMilliseconds = 1000;
    static constexpr TimeDiff kSeconds = 1000 * kMilliseconds;
    static constexpr TimeDiff kMinutes = 60 * kSeconds;
    static constexpr TimeDiff kHours = 60 * kMinutes;
    static constexpr TimeDiff kDays = 24 * kHours;

private:
    TimeDiff span_ = 0;
};
