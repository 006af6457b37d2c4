/*
 * Fills the configuration singletons at start by handing each table's path and model to a static
 * reader in `JsonDataReader`. The calls run one after another and nothing is returned, so a table
 * that fails to load shows only as a model left as it was. The player's save is loaded in the
 * middle of the sequence, which makes the position of the first two steps binding. Every call of
 * `initAllDataModel` goes through the whole sequence again, the save included.
 */
#include "data/DataModelOperater.h"

#include "data/BarrierModel.h"
#include "data/BoardItemModels.h"
#include "data/ChineseTextModel.h"
#include "data/InviteFriendRewardDataModel.h"
#include "data/ItemDropDataModel.h"
#include "data/ItemModel.h"
#include "data/JsonDataReader.h"
#include "data/KitchenModels.h"
#include "data/LevelGridModels.h"
#include "data/Recipe.h"
#include "data/RewardModels.h"
#include "data/ShopModels.h"
#include "data/TaskModel.h"
#include "data/WanDouLiHeModel.h"
#include "data/player/DBHelper.h"

namespace {

// Plain joining: the folder constant already ends in a slash, so "Item.json" becomes
// "data/Item.json".
std::string dataPath(const char* name) { return std::string(DataModelOperater::kDataFolder) + name; }

}  // namespace

void DataModelOperater::initAllDataModel() {
    JsonDataReader::initItem(dataPath("Item.json"), ItemModel::getInstance());
    // The bag refers to the item table, so the save is read right after it.
    DBHelper::shared()->loadAllData();

    // The five grid readers all take a `LevelGridMap*`, so the compiler accepts a grid file paired
    // with the wrong grid model. Keep path, reader and instance together when editing these lines.
    JsonDataReader::initCheckPointData(dataPath("checkPointConfig.json"), CheckPointDataModel::getInstance());
    JsonDataReader::initCheckPointBelowData(dataPath("checkPointIceBelow.json"), CheckPointDataBelowModel::getInstance());
    JsonDataReader::initCheckPointAboveData(dataPath("checkPointIceAbove.json"), CheckPointDataAboveModel::getInstance());
    JsonDataReader::initCheckPointInitData(dataPath("checkPointIteminit.json"), CheckPointInitData::getInstance());
    JsonDataReader::initCheckPointBuffData(dataPath("checkPointBuffConfig.json"), CheckPointBuffData::getInstance());
    JsonDataReader::initCSMData(dataPath("chuanSongMen.json"), CheckPointCSMData::getInstance());

    JsonDataReader::initItemMapData(dataPath("itemMapConfig.json"), ItemMapModel::getInstance());
    JsonDataReader::initItemCubeData(dataPath("itemCubeConfig.json"), ItemDataModel::getInstance());
    JsonDataReader::initItemBuffData(dataPath("itemBuffConfig.json"), ItemBuffModel::getInstance());

    JsonDataReader::initShopData(dataPath("shop_item.json"), ShopDataModel::getInstance());
    JsonDataReader::initBarrierData(dataPath("Barrier.json"), BarrierModel::getInstance());
    JsonDataReader::initWanDoiLiHeData(dataPath("wanDouLiHeConfig.json"), WanDouLiHeModel::getInstance());
    JsonDataReader::initExtraScoreData(dataPath("extraSwapScore.json"), ItemExtraScore::getInstance());
    // The model's `setData` fills both its pristine and its working rows, so loading the table
    // anew also discards weight shifts left by earlier draws.
    JsonDataReader::initItemDropData(dataPath("dropChanceConfig.json"), ItemDropDataModel::getInstance());

    JsonDataReader::initKitchenData(dataPath("kitchen.json"), KitchenModel::getInstance());
    JsonDataReader::initFoodData(dataPath("kitchenFood.json"), FoodModel::getInstance());
    JsonDataReader::iniTaskData(dataPath("Task.json"), TaskModel::getInstance());
    JsonDataReader::initInviteFriendRewardData(dataPath("InviteFriend.json"), InviteFriendRewardDataModel::getInstance());
    // On a first start the text model is empty until here, so a lookup made by an earlier step,
    // the save loading included, would get an empty text.
    JsonDataReader::initChineseTextData(dataPath("ChineseText.json"), ChineseTextModel::getInstance());
    JsonDataReader::initSignInAwardData(dataPath("SignInAward.json"), SignInAwardModel::getInstance());
    JsonDataReader::initBuqianCostData(dataPath("BuqianCost.json"), BuqianCostModel::getInstance());
    JsonDataReader::initGiftBagData(dataPath("GiftBag.json"), GiftBagModel::getInstance());
    JsonDataReader::initStarAwardData(dataPath("StarAward.json"), StarAwardModel::getInstance());
    JsonDataReader::initHeadIconData(dataPath("HeadIcon.json"), HeadIconModel::getInstance());

    // Three files feed the one `Recipe` instance, each through its own reader, so the model is
    // complete only after the third call.
    JsonDataReader::initRecipeData(dataPath("shipudrop.json"), Recipe::getInstance());
    JsonDataReader::initRecipeUiData(dataPath("shipureward.json"), Recipe::getInstance());
    JsonDataReader::initRecipeInfoData(dataPath("shipufood.json"), Recipe::getInstance());
    JsonDataReader::initUnlockStar(dataPath("FloorOpen.json"), UnlockModel::getInstance());
    JsonDataReader::initGateStarAward(dataPath("GateStarAward.json"), GateStarAward::getInstance());
    JsonDataReader::iniRechangeData(dataPath("Recharge.json"), RechargeModel::getInstance());

    // Takes no model: the result goes to the static `JsonDataReader::cpNum`.
    JsonDataReader::setCPNum();
}
