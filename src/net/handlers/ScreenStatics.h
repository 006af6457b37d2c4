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

// The result of the last energy confirmation or send-back acknowledgement (GMPKG_VIGOR_GAIN_-
// CONFIRM_ACK, GMPKG_VIGOR_FEEDBACK_ACK), read by the energy mail row that the acknowledgement
// settles: a refused confirmation settles the row without granting anything.
struct EnergyAnswerResult {
    static inline int32_t result = 0;
};

// How many friend lists (GMPKG_FRIENDS_OPEN_ACK) have arrived; FRIENDUI follows each, so a screen
// that asked for the list knows when its answer is in.
struct FriendListReplies {
    static inline unsigned count = 0;
};
