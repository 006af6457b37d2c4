#pragma once

#include <string>

class BarrierModel;
class ChineseTextModel;
class CheckPointCSMData;
class GateStarAward;
class GiftBagModel;
class HeadIconModel;
class InviteFriendRewardDataModel;
class ItemBuffModel;
class ItemDataModel;
class ItemDropDataModel;
class ItemExtraScore;
class ItemMapModel;
class ItemModel;
class KitchenModel;
class FoodModel;
class LevelGridMap;
class NewbieModel;
class NewPlayerGiftModel;
class Recipe;
class RechargeModel;
class ShopDataModel;
class SignInAwardModel;
class BuqianCostModel;
class StarAwardModel;
class TaskModel;
class UnlockModel;
class WanDouLiHeModel;

// Reads one configuration table file into its model. A file that is missing, empty, starts with
// a zero byte, does not parse or has no array at its root leaves the model as it was; a row that
// lacks a key keeps that field's default.
class JsonDataReader {
public:
    static void initItem(const std::string& path, ItemModel* model);

    // The five map grids (cell layout, ice below, ice above, initial cubes, buffs) and the portals.
    static void initCheckPointData(const std::string& path, LevelGridMap* model);
    static void initCheckPointBelowData(const std::string& path, LevelGridMap* model);
    static void initCheckPointAboveData(const std::string& path, LevelGridMap* model);
    static void initCheckPointInitData(const std::string& path, LevelGridMap* model);
    static void initCheckPointBuffData(const std::string& path, LevelGridMap* model);
    static void initCSMData(const std::string& path, CheckPointCSMData* model);

    static void initItemMapData(const std::string& path, ItemMapModel* model);
    static void initItemCubeData(const std::string& path, ItemDataModel* model);
    static void initItemBuffData(const std::string& path, ItemBuffModel* model);
    static void initExtraScoreData(const std::string& path, ItemExtraScore* model);
    static void initItemDropData(const std::string& path, ItemDropDataModel* model);
    static void initWanDoiLiHeData(const std::string& path, WanDouLiHeModel* model);
    static void initBarrierData(const std::string& path, BarrierModel* model);

    static void initShopData(const std::string& path, ShopDataModel* model);
    static void iniRechangeData(const std::string& path, RechargeModel* model);
    static void initGiftBagData(const std::string& path, GiftBagModel* model);

    static void initKitchenData(const std::string& path, KitchenModel* model);
    static void initFoodData(const std::string& path, FoodModel* model);
    static void initRecipeData(const std::string& path, Recipe* model);
    static void initRecipeUiData(const std::string& path, Recipe* model);
    static void initRecipeInfoData(const std::string& path, Recipe* model);

    static void iniTaskData(const std::string& path, TaskModel* model);
    static void initSignInAwardData(const std::string& path, SignInAwardModel* model);
    static void initBuqianCostData(const std::string& path, BuqianCostModel* model);
    static void initStarAwardData(const std::string& path, StarAwardModel* model);
    static void initGateStarAward(const std::string& path, GateStarAward* model);
    static void initUnlockStar(const std::string& path, UnlockModel* model);
    static void initHeadIconData(const std::string& path, HeadIconModel* model);
    static void initInviteFriendRewardData(const std::string& path, InviteFriendRewardDataModel* model);

    static void initChineseTextData(const std::string& path, ChineseTextModel* model);
    static void initNewbieGuideData(const std::string& path, NewbieModel* model);
    static void initNewPlayerGiftData(const std::string& path, NewPlayerGiftModel* model);

    // "data/cpNum.json": the "checkpointId" of its first row becomes the level override of the
    // next battle (`cpNum`, which the scenes read as `Controller::cpNum` and clear when a battle
    // scene is built); without such a row the override stays as it was.
    static void setCPNum();
    static int getCPNum();
    static int cpNum;

private:
    static void initLevelGrid(const std::string& path, LevelGridMap* model);
};
