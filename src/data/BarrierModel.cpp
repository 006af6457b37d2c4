/*
 * Answers questions about a single level from its table row, looked up by id. Plain columns are
 * read with a default, while the AWARD text is parsed anew on each call and only after AWARDTYPE
 * shows that it has the form asked for. Star ratings are worked out from the row's three score
 * thresholds.
 */
#include "data/BarrierModel.h"

#include <cstdlib>

#include "data/DataText.h"

namespace {

// Target entries "id;count" joined by "|"; a piece without ";" is its own id and count.
std::map<uint32_t, uint16_t> goalMap(const std::string& award) {
    std::map<uint32_t, uint16_t> goals;
    for (const std::string& piece : DataText::split(award, '|')) {
        // "201;10|203;8" gives 201 -> 10 and 203 -> 8; a lone "500" gives 500 -> 500.
        const std::string::size_type semicolon = piece.find(';');
        const int id = DataText::toInt(piece.substr(0, semicolon));
        const int count = semicolon == std::string::npos ? id : DataText::toInt(piece.substr(semicolon + 1));
        // A repeated id keeps its first count, and counts are cut to 16 bits.
        goals.emplace(static_cast<uint32_t>(id), static_cast<uint16_t>(count));
    }
    return goals;
}

}  // namespace

uint8_t BarrierModel::getAwardType(uint32_t id) const { return field(id, &BarrierElem::AWARDTYPE, uint8_t{0}); }

uint16_t BarrierModel::getStep(uint32_t id) const { return field(id, &BarrierElem::STEP, uint16_t{0}); }

std::map<uint32_t, uint16_t> BarrierModel::getEliminate(uint32_t id) const {
    const BarrierElem* elem = getData(id);
    if (!elem || elem->AWARDTYPE != 1) return {};
    return goalMap(elem->AWARD);
}

std::map<uint32_t, uint16_t> BarrierModel::getScoreTarget(uint32_t id) const {
    const BarrierElem* elem = getData(id);
    if (!elem || elem->AWARDTYPE != 2) return {};
    return goalMap(elem->AWARD);
}

int BarrierModel::getGainScore(uint32_t id, uint32_t& first, uint32_t& second) const {
    // Cleared first, so a return of 0 leaves no old values with the caller. "1000;3" gives 1000
    // and 3; "1000" gives 1000 twice.
    first = 0;
    second = 0;
    const BarrierElem* elem = getData(id);
    if (!elem || (elem->AWARDTYPE != 2 && elem->AWARDTYPE != 3)) return 0;
    const std::string::size_type semicolon = elem->AWARD.find(';');
    first = static_cast<uint32_t>(DataText::toInt(elem->AWARD.substr(0, semicolon)));
    second = semicolon == std::string::npos ? first
                                            : static_cast<uint32_t>(DataText::toInt(elem->AWARD.substr(semicolon + 1)));
    return 1;
}

uint64_t BarrierModel::getStarScore(uint32_t id, int stars) const {
    const BarrierElem* elem = getData(id);
    if (!elem) return 0;
    switch (stars) {
        case 1: return static_cast<uint64_t>(elem->ONESTAR);
        case 2: return static_cast<uint64_t>(elem->TWOSTAR);
        case 3: return static_cast<uint64_t>(elem->THREESTAR);
        default: return 0;
    }
}

int BarrierModel::getScoreStar(uint32_t id, uint64_t score) const {
    // Needed because a missing level has thresholds of 0, which any score would reach, giving
    // three stars.
    if (!getData(id)) return 0;
    // Tested from the top down: with thresholds 100, 200 and 300, a score of 250 earns two stars,
    // and exactly 300 earns three.
    if (score >= getStarScore(id, 3)) return 3;
    if (score >= getStarScore(id, 2)) return 2;
    if (score >= getStarScore(id, 1)) return 1;
    return 0;
}

std::string BarrierModel::getLoseTip(uint32_t id) const { return field(id, &BarrierElem::LOSE_DESC, std::string()); }

std::vector<std::string> BarrierModel::getAchieveIcons(uint32_t id) const {
    return field(id, &BarrierElem::AWARDICON, std::vector<std::string>());
}

std::vector<int32_t> BarrierModel::getBattleItems(uint32_t id) const {
    return field(id, &BarrierElem::BATTLEITEM, std::vector<int32_t>());
}
