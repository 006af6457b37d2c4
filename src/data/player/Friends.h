#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Singleton.h"
#include "data/player/FriendsInfo.h"

// The player's friends in the order the game server sent them, and the last random candidates
// of the friend search.
class Friends : public Singleton<Friends> {
public:
    std::vector<FriendsInfo> getFriendList() const { return friendList_; }
    void addFriend(const FriendsInfo& info) { friendList_.push_back(info); }
    void setData(std::vector<FriendsInfo> list) { friendList_ = std::move(list); }
    // An index beyond the list changes nothing.
    void deleteFriendByIndex(std::size_t index);
    // The role id at the index (also logged); 0 beyond the list.
    uint32_t getFriendId(std::size_t index) const;

    std::vector<FriendsInfo> getRandomCandidates() const { return randomCandidates_; }
    void setRandomCandidates(std::vector<FriendsInfo> list) { randomCandidates_ = std::move(list); }

private:
    friend class Singleton<Friends>;
    Friends() = default;

    std::vector<FriendsInfo> friendList_;
    std::vector<FriendsInfo> randomCandidates_;
};
