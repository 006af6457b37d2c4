/*
 * Removes and reads friends by position, ignoring positions past the end.
 */
#include "data/player/Friends.h"

#include "engine/services/Log.h"

void Friends::deleteFriendByIndex(std::size_t index) {
    // Later friends move down one position, changing their indexes.
    if (index < friendList_.size()) friendList_.erase(friendList_.begin() + std::ptrdiff_t(index));
}

uint32_t Friends::getFriendId(std::size_t index) const {
    if (index >= friendList_.size()) return 0;
    const uint32_t id = friendList_[index].roleId;
    engine::log("friend id %u", unsigned(id));
    return id;
}
