#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/proto/CNetData.h"

// Counted arrays: an int32 count, then the elements. The writer refuses more than `max` elements;
// the reader refuses a count over `max` and reads a count of 0 or below as an empty array.
template <class T, class ElementEncoder>
int encodeArray(CNetData* cursor, const std::vector<T>& items, std::size_t max,
                ElementEncoder encodeElement) {
    if (items.size() > max) return -1;
    if (cursor->AddInt(std::int32_t(items.size())) < 0) return -1;
    for (const T& item : items) {
        if (encodeElement(cursor, item) < 0) return -1;
    }
    return cursor->GetDataLen();
}

// Every element takes at least one byte, so the loop ends with the packet even for a large
// `max`; nothing is reserved up front on the word of the count.
template <class T, class ElementDecoder>
int decodeArray(CNetData* cursor, std::vector<T>& items, std::int32_t max,
                ElementDecoder decodeElement) {
    std::int32_t count;
    if (cursor->DelInt(count) < 0) return -1;
    if (count > max) return -1;
    for (std::int32_t i = 0; i < count; ++i) {
        T item{};
        if (decodeElement(cursor, item) < 0) return -1;
        items.push_back(std::move(item));
    }
    return 1;
}
