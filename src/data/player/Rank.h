#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Singleton.h"

// One row of a level ranking.
struct rank_ {
    uint32_t level = 0;  // level reached
    uint32_t iconId = 0;
    uint32_t score = 0;  // score on the level
    std::string name;
};

// The friends' and the nationwide ranking of the level last asked for.
class Rank : public Singleton<Rank> {
public:
    std::vector<rank_> getFriendRankList() const { return friendRanks_; }
    std::vector<rank_> getAllRankList() const { return allRanks_; }
    void setFriendRankList(std::vector<rank_> list) { friendRanks_ = std::move(list); }
    void setAllRankList(std::vector<rank_> list) { allRanks_ = std::move(list); }

private:
    friend class Singleton<Rank>;
    Rank() = default;

    std::vector<rank_> friendRanks_;
    std::vector<rank_> allRanks_;
};
