#pragma once

#include <cstdint>
#include <string>

// One friend as the game server lists it.
struct FriendsInfo {
    uint32_t roleId = 0;
    uint32_t level = 0;   // level reached
    uint32_t stars = 0;   // from one byte of the server's record
    uint32_t iconId = 0;  // avatar number, from one byte; 0 for none
    std::string name;
    std::string extra;  // a second text, left empty by the replies
};
