#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/KeyedRecords.h"

// The rules of one level ("Barrier.json").
struct BarrierElem {
    uint32_t ID = 0;
    std::string DESC;
    int32_t PHYSICAL = 0;
    uint8_t AWARDTYPE = 0;  // 1 clear the targets, 2 a score before the clock, 3 a score within the moves
    uint16_t STEP = 0;
    int64_t ONESTAR = 0;
    int64_t TWOSTAR = 0;
    int64_t THREESTAR = 0;
    std::string AWARD;
    int32_t ITEMS[3] = {0, 0, 0};    // pre-level items offered by the level-start popup
    std::string LOSE_DESC;
    std::vector<int32_t> BATTLEITEM;  // shop row ids of the battle-item buttons
    std::vector<std::string> AWARDICON;
};

class BarrierModel : public KeyedRecords<BarrierModel, uint32_t, BarrierElem, &BarrierElem::ID> {
public:
    uint8_t getAwardType(uint32_t id) const;
    uint16_t getStep(uint32_t id) const;
    std::map<uint32_t, uint16_t> getEliminate(uint32_t id) const;
    std::map<uint32_t, uint16_t> getScoreTarget(uint32_t id) const;
    // Kinds 2 and 3: the two numbers of the goal (time limit or first value, target score); 1.
    int getGainScore(uint32_t id, uint32_t& first, uint32_t& second) const;
    uint64_t getStarScore(uint32_t id, int stars) const;
    int getScoreStar(uint32_t id, uint64_t score) const;
    std::string getLoseTip(uint32_t id) const;
    std::vector<std::string> getAchieveIcons(uint32_t id) const;
    std::vector<int32_t> getBattleItems(uint32_t id) const;

private:
    friend class Singleton<BarrierModel>;
    BarrierModel() = default;
};
