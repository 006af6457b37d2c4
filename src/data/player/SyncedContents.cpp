/*
 * Merges a server reply into the bag and purchases in memory, then rewrites both save tables from
 * the result in one transaction.
 */
#include "data/player/SyncedContents.h"

#include <map>

#include "data/player/DBHelper.h"
#include "data/player/Package.h"
#include "data/player/Shop.h"
#include "data/player/UserDataModel.h"

bool applySyncedContents(const std::vector<SyncedCount>& bag, const std::vector<SyncedCount>& purchases) {
    UserDataModel* player = UserDataModel::getInstance();
    Package* package = player->getPackage();
    for (const SyncedCount& entry : bag) {
        if (entry.id != 0) package->loadItem(entry.id, uint16_t(entry.count));  // id 0 is no item
    }
    std::map<uint32_t, uint16_t> itemRows;
    // Taken from the whole bag, not from the reply, so items the server did not name are written
    // too.
    for (const auto& [id, item] : package->getAllItems()) itemRows[id] = item->count;

    std::map<int32_t, uint16_t> shopRows;
    // Two entries of one id with counts 2 and 3 become a single row of 5.
    for (const SyncedCount& entry : purchases) shopRows[int32_t(entry.id)] += uint16_t(entry.count);
    Shop* shop = player->getShop();
    shop->unLoad();
    for (const auto& [id, count] : shopRows) shop->loadItem(id, count);

    DBHelper* db = DBHelper::shared();
    return db->inTransaction([&] { return db->replacePackData(itemRows) && db->replaceShopData(shopRows); });
}
