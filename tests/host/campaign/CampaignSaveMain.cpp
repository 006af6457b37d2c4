// A save for the campaign to continue: campaign_save RES DIR LOCK ENERGY STARS... writes the save
// of the writable folder DIR as the game leaves it once levels 1 to n were passed with those
// stars, one number from 1 to 3 per level, the floor locks before lock LOCK were opened (1: none
// yet) and ENERGY points of energy are left, the energy clock starting with the campaign.
// A level's stars follow from its saved score: each gets the least score of its stars in the
// level table of the resources RES.
// The campaign started on DIR then plays from level n + 1, so that a test reaches a high floor
// without the board bot having to pass every level below it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/BarrierModel.h"
#include "data/DataModelOperater.h"
#include "data/JsonDataReader.h"
#include "data/player/DBHelper.h"
#include "data/player/UserDataModel.h"
#include "engine/services/FileUtils.h"
#include "engine/services/WallClock.h"
#include "host/VirtualClock.h"

namespace {

// The stored step past the last tutorial step of the early levels: none shows again.
constexpr unsigned kTutorialBehind = 31;

bool parseNumber(const char* text, int low, int high, int* out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high) return false;
    *out = int(value);
    return true;
}

int usage() {
    std::fprintf(stderr, "usage: campaign_save RES DIR LOCK ENERGY STARS...  (LOCK >= 1, ENERGY 0 to 30, STARS 1 to 3)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int lock = 0;
    int energy = 0;
    if (argc < 5 || !parseNumber(argv[3], 1, 1000, &lock) ||
        !parseNumber(argv[4], 0, int(UserDataModel::kMaxPhysical), &energy))
        return usage();
    std::vector<int> stars;
    for (int i = 5; i < argc; ++i) {
        int star = 0;
        if (!parseNumber(argv[i], 1, 3, &star)) return usage();
        stars.push_back(star);
    }
    // The campaign's wall clock starts here: the energy clock and the first day are not in its future.
    engine::WallClock::setFixed(VirtualClock::kSeededStart);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({argv[1]});
    files->setWritablePath(argv[2]);
    BarrierModel* levels = BarrierModel::getInstance();
    JsonDataReader::initBarrierData(std::string(DataModelOperater::kDataFolder) + "Barrier.json", levels);
    if (levels->size() < stars.size()) {
        std::fprintf(stderr, "campaign_save: %s holds %zu levels\n", argv[1], levels->size());
        return 1;
    }
    DBHelper save;
    DBHelper::setShared(&save);
    if (!save.loadAllData()) {
        std::fprintf(stderr, "campaign_save: cannot open the save in %s\n", argv[2]);
        return 1;
    }
    UserDataModel* player = UserDataModel::getInstance();
    unsigned total = 0;
    save.inTransaction([&] {
        for (std::size_t i = 0; i < stars.size(); ++i) {
            const uint32_t level = uint32_t(i + 1);
            player->setBarrierData(int(level), int(levels->getStarScore(level, stars[i])), stars[i], true);
            total += unsigned(stars[i]);
        }
        return true;
    });
    // The home map adds a newly passed level's stars to the total and marks it seen.
    player->setStar(total);
    player->setCheckPoint(unsigned(stars.size()));
    player->setUnlockId(unsigned(lock));
    player->setStep(kTutorialBehind);
    // Written with the energy clock's row, as the home map writes the first day.
    player->getUserData().fristPlayDay = uint32_t(VirtualClock::kSeededStart);
    player->getUserData().physical = unsigned(energy);
    player->setPhyStartTime(unsigned(VirtualClock::kSeededStart));
    DBHelper::setShared(nullptr);
    return 0;
}
