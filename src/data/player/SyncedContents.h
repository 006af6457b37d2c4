#pragma once

#include <cstdint>
#include <vector>

// One (id, count) entry of the bag or of the purchases that a synchronisation reply carries.
struct SyncedCount {
    uint32_t id = 0;
    uint32_t count = 0;
};

// Puts the server's bag and purchases in place: the bag's counts of the named items are replaced
// (the other items stay), the purchases are replaced as a whole (repeated ids add up), and both
// tables are rewritten from memory in one transaction, so a save always holds either the old or
// the new contents of both. Counts are cut to 16 bits; bag id 0 is
// ignored. False when the rewrite did not reach the
// save; the memory holds the new contents either way.
bool applySyncedContents(const std::vector<SyncedCount>& bag, const std::vector<SyncedCount>& purchases);
