/*
 * Reads the wall clock through gettimeofday, so setting the clock shifts what elapsed() reports.
 */
#include "net/thread/Timestamp.h"

#include <sys/time.h>

Timestamp::Timestamp() { update(); }

void Timestamp::update() {
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    ts_ = TimeVal(tv.tv_sec) * Timespan::kSeconds + tv.tv_usec;
}

Timespan Timestamp::elapsed() const { return Timestamp() - *this; }
