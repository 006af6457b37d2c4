#pragma once

#include <cstdint>
#include <string>

// State the reply handlers leave for screens that read it when they are built or notified.

// The home map's process-wide marks that a reply handler writes. They live here, below the home
// map, because the handlers cannot reach the home map's own header; `MainLayer` reads the same
// storage under its own names.
struct HomeMapStatics {
    // Whether a synchronisation reply with data has arrived in this process: the home map rebuilds
    // its floors once, after the first.
    static inline bool hasSync = false;
};

// A find-by-id answer as the add-friends tab shows it.
struct findUserInfo {
    uint32_t level = 0;
    uint32_t iconId = 0;
    std::string name;
};

// The last find-by-id answer; `findInfo` keeps the last player found when a lookup fails.
struct AddFriendsByIdInputLayer {
    static inline bool isExist = false;
    static inline findUserInfo findInfo;
};
