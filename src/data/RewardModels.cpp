/*
 * Stores and answers the reward tables. Most getters share one lookup helper that turns a missing
 * key into the value type's default, so callers can't tell an absent row from one that holds 0 or
 * an empty text. UnlockModel keeps plain rows instead and scans them.
 */
#include "data/RewardModels.h"

namespace {

// Uses find on a const map, so asking for an unknown key doesn't insert it as operator[] would.
template <class Map>
typename Map::mapped_type lookup(const Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type() : found->second;
}

}  // namespace

int BuqianCostModel::getCost(int id) const { return lookup(costs_, id); }

void StarAwardModel::setData(std::map<int, std::map<std::string, std::string>> gifts, std::map<int, int> ranks) {
    gifts_ = std::move(gifts);
    ranks_ = std::move(ranks);
}

std::string StarAwardModel::getDataWithStarNum(int starNum, const std::string& key) const {
    const auto gift = gifts_.find(starNum);
    if (gift == gifts_.end()) return std::string();
    return lookup(gift->second, key);
}

int StarAwardModel::getStarNumWithRank(int rank) const { return lookup(ranks_, rank); }

void GateStarAward::setData(std::map<int, std::vector<int>> numbers, std::map<int, std::vector<std::string>> images) {
    numbers_ = std::move(numbers);
    images_ = std::move(images);
}

std::vector<int> GateStarAward::getAwardNumByGate(int level) const { return lookup(numbers_, level); }

std::vector<std::string> GateStarAward::getAwardImageByGate(int level) const { return lookup(images_, level); }

int UnlockModel::getStarNumWithRank(int id) const {
    int stars = 0;
    for (const std::vector<int>& row : rows_) {
        // The scan goes on after a match, so rows {1, 1, 10} and {1, 2, 25} give 25 for id 1. Rows
        // with fewer than three numbers are passed over.
        if (row.size() >= 3 && row[0] == id) stars = row[2];
    }
    return stars;
}

std::string HeadIconModel::getDataWithIconId(int id) const { return lookup(icons_, id); }
