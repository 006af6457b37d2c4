/*
 * Loads the tables around the levels: kitchen, food, recipes, tasks, sign-in, star and invite
 * rewards, unlocks and head icons, plus the checkpoint number. Simple keyed tables go through
 * TableRows; the rest are walked here, mostly into local maps or vectors that are moved into the
 * model after the last row, so a failed load changes nothing. The maps are filled with emplace, so
 * the first row of a key counts. Several tables become plain lists of the cells present, which
 * makes the order of the key lists part of the contract with the models. The checkpoint number is
 * the one value kept in the reader itself, as a static.
 */
#include "data/JsonDataReader.h"

#include <string>
#include <memory>
#include <vector>

#include "data/DataText.h"
#include "data/InviteFriendRewardDataModel.h"
#include "data/KitchenModels.h"
#include "data/Recipe.h"
#include "data/RewardModels.h"
#include "data/TableFile.h"
#include "data/TableRows.h"
#include "data/TaskModel.h"

using TableFile::readFloat;
using TableFile::readInt;
using TableFile::readText;

namespace {

// The values of the keys that the row has, in key order (a missing key shifts the rest forward).
template <class Value>
std::vector<Value> present(const rapidjson::Value& row, std::initializer_list<const char*> keys,
                           void (*read)(const rapidjson::Value&, const char*, Value&)) {
    std::vector<Value> values;
    for (const char* key : keys) {
        if (!TableFile::hasKey(row, key)) continue;
        // A fresh value for each key, so 0 or an empty text is the starting point and nothing
        // carries over from the key before.
        Value value{};
        read(row, key, value);
        values.push_back(std::move(value));
    }
    return values;
}

std::vector<int> presentIntegers(const rapidjson::Value& row, std::initializer_list<const char*> keys) {
    // The parameter type of present selects the overload of readInt that takes a row and a key;
    // readInt also exists in a form that takes a value pointer.
    return present<int>(row, keys, &TableFile::readInt);
}

std::vector<std::string> presentTexts(const rapidjson::Value& row, std::initializer_list<const char*> keys) {
    return present<std::string>(row, keys, &TableFile::readText);
}

}  // namespace

void JsonDataReader::initKitchenData(const std::string& path, KitchenModel* model) {
    TableRows::keyedRecords<KitchenModelElem>(path, model, [](const rapidjson::Value& row, KitchenModelElem& elem) {
        readInt(row, "LV", elem.LV);
        readInt(row, "GOLD", elem.GOLD);
        readInt(row, "Conditions1", elem.Conditions1);
        readInt(row, "Conditions2", elem.Conditions2);
        readText(row, "DES2", elem.DES2);
        readInt(row, "COLLECTNUM", elem.COLLECTNUM);
        readFloat(row, "SILVER_GAINS", elem.SILVER_GAINS);
    });
}

// Foods are filed by the pair of TYPE and LEVEL, so the same type may appear once for each level.
// A repeated pair keeps its first row.
void JsonDataReader::initFoodData(const std::string& path, FoodModel* model) {
    rapidjson::Document document;
    if (!model || !TableFile::load(path, document)) return;
    std::map<FoodModel::Key, FoodModelElem> foods;
    for (const rapidjson::Value& row : document.GetArray()) {
        FoodModelElem food;
        readText(row, "NAME", food.NAME);
        readInt(row, "TYPE", food.TYPE);
        readInt(row, "LEVEL", food.LEVEL);
        readFloat(row, "lV_RATE", food.lV_RATE);
        std::string icon;
        readText(row, "ICON", icon);
        if (TableFile::hasKey(row, "ICON")) food.ICON = "ui/" + icon;
        readInt(row, "EFFECT", food.EFFECT);
        // The key is a separate object built from food before emplace runs, and std::move is only
        // a cast, so TYPE and LEVEL are read while food is still whole.
        foods.emplace(FoodModel::Key(food.TYPE, food.LEVEL), std::move(food));
    }
    model->setData(std::move(foods));
}

// Splits each row over three maps that share the floor as key. They are filled together and hold
// the same floors, so a floor found in one is found in the others.
void JsonDataReader::initRecipeData(const std::string& path, Recipe* model) {
    rapidjson::Document document;
    if (!model || !TableFile::load(path, document)) return;
    std::map<int, int> ids;
    std::map<int, int> rates;
    std::map<int, int> nums;
    for (const rapidjson::Value& row : document.GetArray()) {
        // Declared inside the loop so that each row starts from 0. A missing RATE is stored as 0
        // and does not take over the rate of the row before.
        int floor = 0, id = 0, rate = 0, num = 0;
        readInt(row, "FLOORID", floor);
        readInt(row, "ID", id);
        readInt(row, "RATE", rate);
        readInt(row, "NUM", num);
        ids.emplace(floor, id);
        rates.emplace(floor, rate);
        nums.emplace(floor, num);
    }
    model->setRecipeId(std::move(ids));
    model->setRecipeRate(std::move(rates));
    model->setRecipeNum(std::move(nums));
}

void JsonDataReader::initRecipeUiData(const std::string& path, Recipe* model) {
    rapidjson::Document document;
    if (!model || !TableFile::load(path, document)) return;
    std::vector<std::vector<int>> recipes;
    for (const rapidjson::Value& row : document.GetArray()) {
        // Readers of this list go by position. With ten cells present RAWARD_ID is at index 8; a
        // row without ID4 and ID4_NUM has eight numbers, and RAWARD_ID moves to index 6.
        // Reordering the keys would change the meaning of each position.
        recipes.push_back(presentIntegers(row, {"ID1", "ID1_NUM", "ID2", "ID2_NUM", "ID3", "ID3_NUM", "ID4", "ID4_NUM",
                                                "RAWARD_ID", "RAWARD_NUM"}));
    }
    model->setRecipeUiData(std::move(recipes));
}

void JsonDataReader::initRecipeInfoData(const std::string& path, Recipe* model) {
    rapidjson::Document document;
    if (!model || !TableFile::load(path, document)) return;
    std::map<int, std::vector<std::string>> info;
    int id = 0;  // a row without "ID" takes the id of the row before
    for (const rapidjson::Value& row : document.GetArray()) {
        readInt(row, "ID", id);
        // A row without NAME has DES at index 0. Rows that end up with the id of the row before
        // are dropped here, because that id is already filed.
        info.emplace(id, presentTexts(row, {"NAME", "DES", "ICON"}));
    }
    model->setRecipeInfo(std::move(info));
}

void JsonDataReader::iniTaskData(const std::string& path, TaskModel* model) {
    TableRows::keyedRecords<TaskModelElem>(path, model, [](const rapidjson::Value& row, TaskModelElem& elem) {
        readInt(row, "DAY", elem.DAY);
        readInt(row, "PASSION", elem.PASSION);
        readInt(row, "REOPEN", elem.REOPEN);
        readText(row, "DES", elem.DES);
        std::string items;
        readText(row, "ITEMS", items);
        // A missing or empty ITEMS leaves the list as the record was created, and the parser is
        // not called on an empty text.
        if (!items.empty()) elem.ITEMS = DataText::idCountPairs(items);
    });
}

void JsonDataReader::initSignInAwardData(const std::string& path, SignInAwardModel* model) {
    TableRows::keyedRecords<SignInAwardElem>(path, model, [](const rapidjson::Value& row, SignInAwardElem& elem) {
        readInt(row, "ID", elem.ID);
        readInt(row, "GoldNum", elem.GoldNum);
        readInt(row, "SilverNum", elem.SilverNum);
        for (int n = 0; n < SignInAwardElem::kItems; ++n) {
            // The keys count from 1 and the arrays from 0: n = 0 reads "Item1ID" and "Item1Num"
            // into index 0. The joined key is a temporary that lives until the end of its
            // statement, long enough for the c_str() passed to readInt.
            const std::string item = "Item" + std::to_string(n + 1);
            readInt(row, (item + "ID").c_str(), elem.ItemID[n]);
            readInt(row, (item + "Num").c_str(), elem.ItemNum[n]);
        }
    });
}

void JsonDataReader::initBuqianCostData(const std::string& path, BuqianCostModel* model) {
    rapidjson::Document document;
    if (!model || !TableFile::load(path, document)) return;
    for (const rapidjson::Value& row : document.GetArray()) {
        // Both keys are required, so that an incomplete row does not set a cost of 0 or a cost for
        // id 0. Costs go to the model row by row, with no local map in between.
        if (!TableFile::hasKey(row, "ID") || !TableFile::hasKey(row, "Cost")) continue;
        int id = 0, cost = 0;
        readInt(row, "ID", id);
        readInt(row, "Cost", cost);
        model->setCost(id, cost);
    }
}

// Builds two maps: the gift for a number of stars, and the number of stars for a rank. A rank
// therefore leads to its gift in two steps, through the star number.
void JsonDataReader::initStarAwardData(const std::string& path, StarAwardModel* model) {
    rapidjson::Document document;
    if (!model || !TableFile::load(path, document)) return;
    std::map<int, std::map<std::string, std::string>> gifts;
    std::map<int, int> ranks;
    for (const rapidjson::Value& row : document.GetArray()) {
        int stars = -1;
        readInt(row, "StarNum", stars);
        std::map<std::string, std::string> gift;
        // The gift map has an entry only for keys the row has, so a lookup has to allow for a
        // missing one.
        for (const char* key : {"GiftName", "GiftIcon"}) {
            if (TableFile::hasKey(row, key)) readText(row, key, gift[key]);
        }
        for (const char* key : {"GiftNum", "GiftID"}) {
            if (!TableFile::hasKey(row, key)) continue;
            int value = 0;
            readInt(row, key, value);
            // The map holds strings, so the numbers are turned into text to sit beside the name
            // and the icon.
            gift[key] = DataText::fromInt(value);
        }
        gifts.emplace(stars, std::move(gift));
        // Independent of the line above: a row whose star number is already filed loses its gift
        // but can still add a new rank. A rank that repeats keeps its first star number.
        if (TableFile::hasKey(row, "Rank")) {
            int rank = 0;
            readInt(row, "Rank", rank);
            ranks.emplace(rank, stars);
        }
    }
    model->setData(std::move(gifts), std::move(ranks));
}

void JsonDataReader::initGateStarAward(const std::string& path, GateStarAward* model) {
    rapidjson::Document document;
    if (!model || !TableFile::load(path, document)) return;
    std::map<int, std::vector<int>> numbers;
    std::map<int, std::vector<std::string>> images;
    for (const rapidjson::Value& row : document.GetArray()) {
        int level = 0;
        readInt(row, "GateId", level);
        // Another list read by position: with the full set of keys Type is last, at index 10, and
        // without Normal_2 it moves to index 9.
        numbers.emplace(level, presentIntegers(row, {"Star1_1", "Star1_2", "Star2_1", "Star2_2", "Star3_1", "Star3_2",
                                                     "Star4_1", "Star4_2", "Normal_1", "Normal_2", "Type"}));
        // Filed under the same level as the numbers, so both maps hold the same levels; the list
        // is empty when the row has neither icon.
        images.emplace(level, presentTexts(row, {"Star1_1_icon", "Star1_2_icon"}));
    }
    model->setData(std::move(numbers), std::move(images));
}

void JsonDataReader::initUnlockStar(const std::string& path, UnlockModel* model) {
    rapidjson::Document document;
    if (!model || !TableFile::load(path, document)) return;
    std::vector<std::vector<int>> rows;
    // Rows are kept in file order and duplicates stay, as nothing is filed by id here. A complete
    // row is ID, FLOORID, STARNUM at indexes 0, 1 and 2.
    for (const rapidjson::Value& row : document.GetArray()) rows.push_back(presentIntegers(row, {"ID", "FLOORID", "STARNUM"}));
    model->setData(std::move(rows));
}

void JsonDataReader::initHeadIconData(const std::string& path, HeadIconModel* model) {
    rapidjson::Document document;
    if (!model || !TableFile::load(path, document)) return;
    std::map<int, std::string> icons;
    int id = 0;  // a row without "ID" takes the id of the row before
    for (const rapidjson::Value& row : document.GetArray()) {
        readInt(row, "ID", id);
        // Comes after the id has been read, so a row without a picture is skipped but still passes
        // its id on to a following row that has none.
        if (!TableFile::hasKey(row, "IconName")) continue;
        std::string name;
        readText(row, "IconName", name);
        icons.emplace(id, std::move(name));
    }
    model->setData(std::move(icons));
}

void JsonDataReader::initInviteFriendRewardData(const std::string& path, InviteFriendRewardDataModel* model) {
    rapidjson::Document document;
    if (!model || !TableFile::load(path, document)) return;
    std::map<int, std::map<std::string, int>> chests;
    for (const rapidjson::Value& row : document.GetArray()) {
        int id = -1;
        readInt(row, "ID", id);
        std::map<std::string, int> values;
        for (const char* key : {"GoldNum", "SilverNum"}) {
            // The check matters because values[key] creates the entry before readInt runs; without
            // it an absent key would be stored as 0.
            if (TableFile::hasKey(row, key)) readInt(row, key, values[key]);
        }
        for (int n = 1; n <= 3; ++n) {
            const std::string item = "Item" + std::to_string(n);
            // No check here, so the six item entries exist for each chest, with 0 for an absent
            // key. Gold and silver, in contrast, may be missing from the map.
            readInt(row, (item + "ID").c_str(), values[item + "ID"]);
            readInt(row, (item + "Num").c_str(), values[item + "Num"]);
        }
        chests.emplace(id, std::move(values));
    }
    model->setData(std::move(chests));
}

int JsonDataReader::cpNum = 0;

// Every load sets it, whichever screen runs the load.
void JsonDataReader::setCPNum() {
    rapidjson::Document document;
    // The number sits in the first row of a fixed file. The empty check must come before
    // document[0], which needs at least one element.
    if (!TableFile::load("data/cpNum.json", document) || document.Empty()) return;
    const rapidjson::Value& first = document[0];
    // After a failed load, an empty table or a missing key, cpNum keeps its last value, which is 0
    // before the first successful load.
    if (TableFile::hasKey(first, "checkpointId")) readInt(first, "checkpointId", cpNum);
}

// Returns what the last setCPNum stored and loads nothing itself, so setCPNum has to run first.
int JsonDataReader::getCPNum() { return cpNum; }
