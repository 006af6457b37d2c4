#include "net/sync/ClientDataSync.h"

#include <algorithm>

#include "data/player/Package.h"
#include "data/player/RecipeCounters.h"
#include "data/player/Shop.h"
#include "data/player/UserDataModel.h"

namespace ClientDataSync {

namespace {

void addBag(const UserDataModel& model, std::vector<tagDT_BAG_ITEM>& bag) {
    for (const auto& [id, entry] : model.getPackage()->getAllItems()) bag.push_back({id, entry->count});
    const UserData& data = model.getUserData();
    bag.push_back({kGoldItem, data.gold});
    bag.push_back({kSilverItem, data.silver});
    bag.push_back({kPhysicalItem, data.physical});
}

void addPurchases(const UserDataModel& model, std::vector<tagDT_SHOP_ITEM>& purchases) {
    for (const auto& [id, count] : model.getShop()->getBuyItems()) purchases.push_back({uint32_t(id), uint32_t(count)});
}

void addRecipes(std::vector<tagDT_RECIPE_ITEM>& recipes) {
    const RecipeCounters& counters = *RecipeCounters::getInstance();
    uint32_t slot = kFirstRecipeSlot;
    for (int row = 1; row <= RecipeCounters::kRows; ++row) {
        for (int c = 1; c <= RecipeCounters::kIngredients; ++c) {
            recipes.push_back({slot++, uint32_t(counters.getCount(row, c))});
        }
    }
}

// The link refuses a list longer than this, so a longer one is not built in full: one entry more
// is enough to have the request refused, whatever level id the save holds.
constexpr int kListLimit = 255;

// One entry per level from 1 to the checkpoint; a level without a result carries 0 and 0.
void addGateScores(const UserDataModel& model, int checkPoint, std::vector<tagGMDT_GATESCORE_ITEM>& scores) {
    const int last = std::min(checkPoint, kListLimit + 1);
    for (int level = 1; level <= last; ++level) {
        scores.push_back({uint32_t(level), uint32_t(model.getBarrierScore(level)), uint32_t(model.getBarrierStar(level))});
    }
}

}  // namespace

tagGMPKG_CLIENT_DATA_SYNC_REQ build(const UserDataModel& model, int reason, bool fromLogin) {
    const UserData& data = model.getUserData();
    tagGMPKG_CLIENT_DATA_SYNC_REQ record;
    record.token = data.token;
    record.coinReason = uint32_t(reason);
    tagDT_CLIENT_DATA_SYNC& sync = record.syncData;
    const int checkPoint = model.getMaxPassedBarrier();
    sync.checkPoint = uint32_t(checkPoint);
    sync.lastLocalChangeTime = fromLogin ? 0 : data.lastLocalChangeTime;
    addBag(model, sync.bagItems);
    addPurchases(model, sync.shopItems);
    addRecipes(sync.recipeItems);
    addGateScores(model, checkPoint, sync.gateScores);
    sync.property = {uint32_t(data.unlockId), uint32_t(data.starRank), data.star, uint32_t(data.step)};
    return record;
}

}  // namespace ClientDataSync
