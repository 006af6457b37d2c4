#pragma once

#include <cstdint>
#include <string>

// State the reply handlers leave for screens that read it when they are built or notified.

// A find-by-id answer as the add-friends tab shows it.
struct findUserInfo {
    uint32_t level = 0;
    uint32_t iconId = 0;
    std::string name;
};

// The last find-by-id answer; `findInfo` keeps the last player found when a lookup fails. The
// keypad of the add-friends tab (social's AddFriendsByIdInputLayer) reads the same storage under
// its own names, since the link may not include the social screens.
struct FindByIdAnswer {
    static inline bool isExist = false;
    static inline findUserInfo findInfo;
};
