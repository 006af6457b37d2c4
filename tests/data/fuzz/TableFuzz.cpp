// The game's data files as their readers read them: the input's first byte picks a table, the
// rest is written as that table's file and read into its model; the level-cell syntax reads the
// same text as a level's cells.
#include <functional>
#include <string>
#include <vector>

#include "data/BarrierModel.h"
#include "data/BoardItemModels.h"
#include "data/ChineseTextModel.h"
#include "data/InviteFriendRewardDataModel.h"
#include "data/ItemDropDataModel.h"
#include "data/ItemModel.h"
#include "data/JsonDataReader.h"
#include "data/KitchenModels.h"
#include "data/LevelCell.h"
#include "data/LevelGridModels.h"
#include "data/Recipe.h"
#include "data/RewardModels.h"
#include "data/ShopModels.h"
#include "data/TaskModel.h"
#include "data/TutorialModels.h"
#include "data/WanDouLiHeModel.h"
#include "engine/services/FileUtils.h"
#include "support/engine/fuzz/FuzzTarget.h"

namespace {

using Reader = std::function<void(const std::string& path)>;

// Wraps one JsonDataReader method and its model as a Reader. The model's instance is fetched when
// the lambda runs, not when the list is built, so a table's model is first asked for by an input
// that picks it.
#define BS_TABLE(read, Model) [](const std::string& path) { JsonDataReader::read(path, Model::getInstance()); }

// The position in this list is the table number an input's first byte selects: 0 reads ItemModel
// and 32, the last, NewPlayerGiftModel. Adding an entry anywhere but at the end makes stored
// inputs pick other tables. Recipe appears three times because three readers fill the same
// instance from differently laid out files.
const std::vector<Reader>& readers() {
    static const std::vector<Reader> all = {
        BS_TABLE(initItem, ItemModel),
        BS_TABLE(initCheckPointData, CheckPointDataModel),
        BS_TABLE(initCheckPointBelowData, CheckPointDataBelowModel),
        BS_TABLE(initCheckPointAboveData, CheckPointDataAboveModel),
        BS_TABLE(initCheckPointInitData, CheckPointInitData),
        BS_TABLE(initCheckPointBuffData, CheckPointBuffData),
        BS_TABLE(initCSMData, CheckPointCSMData),
        BS_TABLE(initItemMapData, ItemMapModel),
        BS_TABLE(initItemCubeData, ItemDataModel),
        BS_TABLE(initItemBuffData, ItemBuffModel),
        BS_TABLE(initShopData, ShopDataModel),
        BS_TABLE(initBarrierData, BarrierModel),
        BS_TABLE(initWanDoiLiHeData, WanDouLiHeModel),
        BS_TABLE(initExtraScoreData, ItemExtraScore),
        BS_TABLE(initItemDropData, ItemDropDataModel),
        BS_TABLE(initKitchenData, KitchenModel),
        BS_TABLE(initFoodData, FoodModel),
        BS_TABLE(iniTaskData, TaskModel),
        BS_TABLE(initInviteFriendRewardData, InviteFriendRewardDataModel),
        BS_TABLE(initChineseTextData, ChineseTextModel),
        BS_TABLE(initSignInAwardData, SignInAwardModel),
        BS_TABLE(initBuqianCostData, BuqianCostModel),
        BS_TABLE(initGiftBagData, GiftBagModel),
        BS_TABLE(initStarAwardData, StarAwardModel),
        BS_TABLE(initHeadIconData, HeadIconModel),
        BS_TABLE(initRecipeData, Recipe),
        BS_TABLE(initRecipeUiData, Recipe),
        BS_TABLE(initRecipeInfoData, Recipe),
        BS_TABLE(initUnlockStar, UnlockModel),
        BS_TABLE(initGateStarAward, GateStarAward),
        BS_TABLE(iniRechangeData, RechargeModel),
        BS_TABLE(initNewbieGuideData, NewbieModel),
        BS_TABLE(initNewPlayerGiftData, NewPlayerGiftModel),
    };
    return all;
}

#undef BS_TABLE

// Passes each cell to every parser whatever the cell holds, so each parser has to cope with text
// meant for another. The results are dropped because the run only looks for crashes and sanitizer
// reports.
void readCells(const std::string& text) {
    for (const std::string& cell : LevelCell::cellsOf(text)) {
        LevelCell::isEmpty(cell);
        LevelCell::mapStack(cell);
        LevelCell::buffStack(cell);
        LevelCell::initCube(cell);
        LevelCell::portal(cell);
    }
}

}  // namespace

// libFuzzer calls this once before the first input, so the engine is up before FileUtils is used.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startHeadlessEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    // The table byte must be taken before rest(), or it would become part of the file's text.
    const std::size_t table = input.byte();
    const std::string text = input.rest();
    // With 33 readers, bytes 33 to 255 all lead to the cell syntax. This check also keeps the
    // index below within the list.
    if (table >= readers().size()) {
        readCells(text);
        return 0;
    }
    // The name is appended directly, so scratchDir() has to end in a slash. The text must be on
    // disk before the reader is given the path.
    const std::string path = fuzz::scratchDir() + "table.json";
    engine::FileUtils::getInstance()->writeStringToFile(text, path);
    readers()[table](path);
    return 0;
}
