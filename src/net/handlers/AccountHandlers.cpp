// Handlers of the login and client-data synchronisation replies.

#include <set>

#include "app/HomeMapMarks.h"
#include "base/ObserverName.h"
#include "data/player/DBHelper.h"
#include "data/player/RecipeCounters.h"
#include "data/player/SyncedContents.h"
#include "data/player/UserDataModel.h"
#include "net/handlers/HandlerPost.h"
#include "net/records/Handlers.h"
#include "net/sync/ClientDataSync.h"

void ProcGMPKG_LOGIN_ACK(tagGMPKG_LOGIN_ACK* record) {
    if (record->result != 0) return;
    UserDataModel* player = UserDataModel::getInstance();
    UserData& data = player->getUserData();
    player->setLoginStatus(true);
    if (record->roleId == data.id) {
        DBHelper::shared()->saveData();
    } else {
        // A new role on this device: keep the account this login used, then ask the server for
        // its copy of the player (change time 0).
        const std::string account = data.userID;
        const std::string password = data.passwd;
        player->setAccountID(account);
        player->setPasswd(password);
        data.id = record->roleId;
        DBHelper::shared()->saveData();
        player->SynchronizeUserData(COIN_SERVER_SYNC, true);
    }
    postReply(ObserverName::LoginSuc);
}

namespace {

constexpr int32_t kSyncCarriesData = 33;

// Pseudo-items set the counters of the player's row and never enter the bag.
bool applyCounter(UserDataModel* player, const tagDT_BAG_ITEM& entry) {
    switch (entry.itemId) {
        case ClientDataSync::kGoldItem: player->setCoin(entry.count, COIN_SERVER_SYNC); return true;
        case ClientDataSync::kSilverItem: player->setSilver(entry.count); return true;
        case ClientDataSync::kPhysicalItem: player->setPhysical(entry.count); return true;
        default: return false;
    }
}

// The server's bag replaces the counts of the items it names, its purchases replace today's; both
// tables are rewritten in one go, so items already held keep their rows after a restart.
void applyBagAndPurchases(UserDataModel* player, const tagDT_CLIENT_DATA_SYNC& sync) {
    std::vector<SyncedCount> bag;
    for (const tagDT_BAG_ITEM& entry : sync.bagItems) {
        if (!applyCounter(player, entry)) bag.push_back({entry.itemId, uint32_t(entry.count)});
    }
    std::vector<SyncedCount> purchases;
    for (const tagDT_SHOP_ITEM& entry : sync.shopItems) purchases.push_back({entry.itemId, uint32_t(entry.count)});
    applySyncedContents(bag, purchases);
}

// Entries go by position, four per recipe; a short list leaves the counts it does not reach.
void applyRecipes(const std::vector<tagDT_RECIPE_ITEM>& entries) {
    if (entries.empty()) return;
    RecipeCounters* recipes = RecipeCounters::getInstance();
    const std::size_t slots = RecipeCounters::kRows * RecipeCounters::kIngredients;
    for (std::size_t k = 0; k < entries.size() && k < slots; ++k) {
        const int row = int(k / RecipeCounters::kIngredients) + 1;
        const int ingredient = int(k % RecipeCounters::kIngredients) + 1;
        recipes->setCount(row, ingredient, int(entries[k].count));
    }
    recipes->saveFoodInfo();
}

}  // namespace

void ProcGMPKG_CLIENT_DATA_SYNC_ACK(tagGMPKG_CLIENT_DATA_SYNC_ACK* record) {
    if (record->result != kSyncCarriesData) return;
    const tagDT_CLIENT_DATA_SYNC& sync = record->syncData;
    UserDataModel* player = UserDataModel::getInstance();
    // The whole reply reaches the save or none of it does: a kill part-way must not leave some of
    // the server's state next to the rest of the old one.
    DBHelper* db = DBHelper::shared();
    db->inTransaction([&] {
        player->setCheckPoint(sync.checkPoint);
        player->setStep(sync.property.step);
        applyBagAndPurchases(player, sync);
        applyRecipes(sync.recipeItems);
        for (const tagGMDT_GATESCORE_ITEM& gate : sync.gateScores) {
            player->setBarrierData(int(gate.gateId), int(gate.score), int(gate.star), true);
        }
        player->setStar(sync.property.star);
        player->setUnlockId(sync.property.unlockId);
        player->setStarRank(sync.property.starRank);
        return db->saveData();
    });
    if (!HomeMapMarks::hasSync) {
        postReply(ObserverName::MAINLAYERSTATUS);
        HomeMapMarks::hasSync = true;
    }
    postReply(ObserverName::MAINUI);
    postReply(ObserverName::SHOPUI);
    postReply(ObserverName::PACKUI);
}
