/*
 * Fills the models for board items, drops and levels from JSON tables. Each method passes
 * TableRows a path, the target model and a lambda that copies one row into one record; the lambda
 * touches neither the file nor the model, so loading, walking the rows and delivering the records
 * stay in TableRows. Cells that pack several values into one text are read into a local string
 * first and parsed from there, and that step runs only when the row has the key. No state is kept
 * between calls, so the methods do not depend on each other's order.
 */
#include "data/JsonDataReader.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "data/BarrierModel.h"
#include "data/BoardItemModels.h"
#include "data/DataText.h"
#include "data/ItemDataKeys.h"
#include "data/ItemDropDataModel.h"
#include "data/TableFile.h"
#include "data/TableRows.h"
#include "data/WanDouLiHeModel.h"

using namespace ItemDataKeys;
using TableFile::readFloat;
using TableFile::readInt;
using TableFile::readText;

// The record type named in the template argument has to match the lambda's second parameter,
// because TableRows hands the lambda a record of that type to fill.
void JsonDataReader::initItemMapData(const std::string& path, ItemMapModel* model) {
    TableRows::wholeTable<ITEMMAPSTR>(path, model, [](const rapidjson::Value& row, ITEMMAPSTR& r) {
        readInt(row, KEY_ITEMMAPID, r.oriItemId);
        readText(row, KEY_ITEMMAPNAME, r.oriItemName);
        readInt(row, KEY_ITEMMAPTYPE, r.oriItemType);
        readInt(row, KEY_ITEMMAPORDER, r.oriItemOrder);
        readText(row, KEY_ITEMMAPICONNAME, r.oriItemIconName);
        readInt(row, KEY_ITEMMAPACTNUM, r.oriItemActNum);
        readFloat(row, KEY_ITEMMAPACTTIME, r.oriItemActTime);
        readInt(row, KEY_ITEMMAPSCORE, r.oriItemScore);
        readFloat(row, KEY_ITEMMAPSCORETIME, r.oriItemScoreTimes);
    });
}

// Close to the item map table, but with its own KEY_ITEMDATA keys and record type. This one reads
// a status and an extra score where the other reads a name and an order, so a change to one does
// not carry over to the other.
void JsonDataReader::initItemCubeData(const std::string& path, ItemDataModel* model) {
    TableRows::wholeTable<ITEMDATASTR>(path, model, [](const rapidjson::Value& row, ITEMDATASTR& r) {
        readInt(row, KEY_ITEMDATAID, r.oriItemId);
        readInt(row, KEY_ITEMDATATYPE, r.oriItemType);
        readInt(row, KEY_ITEMDATASTATUS, r.oriItemStatus);
        readInt(row, KEY_ITEMDATAACTNUM, r.oriItemActNum);
        readFloat(row, KEY_ITEMDATAACTTIME, r.oriItemActTime);
        readText(row, KEY_ITEMDATAICONNAME, r.oriItemIconName);
        readInt(row, KEY_ITEMDATASCORE, r.oriItemScore);
        readFloat(row, KEY_ITEMDATASCORETIMES, r.oriItemScoreTimes);
        readInt(row, KEY_ITEMDATAEXTRASCORE, r.oriItemExtraScore);
    });
}

// One flat row describes a whole chain of states: status 1 to 4 and then the die state, each with
// its own icon name, number and time. Another status would need its own set of keys and fields
// here.
void JsonDataReader::initItemBuffData(const std::string& path, ItemBuffModel* model) {
    TableRows::wholeTable<BUFFDATASTR>(path, model, [](const rapidjson::Value& row, BUFFDATASTR& r) {
        readInt(row, KEY_ITEMBUFFID, r.oriItemId);
        readInt(row, KEY_ITEMBUFFTYPE, r.oriItemType);
        readText(row, KEY_ITEMBUFFICONSTATUS1NAME, r.oriItemIconStatus1Name);
        readInt(row, KEY_ITEMBUFFICONSTATUS1NUM, r.oriItemActStatus1Num);
        readFloat(row, KEY_ITEMBUFFICONSTATUS1TIME, r.oriItemActStatus1Time);
        // Statuses 2 to 4 each carry an id of their own; status 1 has none, and the row's general
        // id is read above.
        readInt(row, KEY_ITEMBUFFICONSTATUS2ID, r.oriItemStatus2Id);
        readText(row, KEY_ITEMBUFFICONSTATUS2NAME, r.oriItemIconStatus2Name);
        readInt(row, KEY_ITEMBUFFICONSTATUS2NUM, r.oriItemActStatus2Num);
        readFloat(row, KEY_ITEMBUFFICONSTATUS2TIME, r.oriItemActStatus2Time);
        readInt(row, KEY_ITEMBUFFICONSTATUS3ID, r.oriItemStatus3Id);
        readText(row, KEY_ITEMBUFFICONSTATUS3NAME, r.oriItemIconStatus3Name);
        readInt(row, KEY_ITEMBUFFICONSTATUS3NUM, r.oriItemActStatus3Num);
        readFloat(row, KEY_ITEMBUFFICONSTATUS3TIME, r.oriItemActStatus3Time);
        readInt(row, KEY_ITEMBUFFICONSTATUS4ID, r.oriItemStatus4Id);
        readText(row, KEY_ITEMBUFFICONSTATUS4NAME, r.oriItemIconStatus4Name);
        readInt(row, KEY_ITEMBUFFICONSTATUS4NUM, r.oriItemActStatus4Num);
        readFloat(row, KEY_ITEMBUFFICONSTATUS4TIME, r.oriItemActStatus4Time);
        readText(row, KEY_ITEMBUFFICONDIENAME, r.oriItemDieName);
        readInt(row, KEY_ITEMBUFFICONDIENUM, r.oriItemActDieNum);
        readFloat(row, KEY_ITEMBUFFICONDIETIME, r.oriItemActDieTime);
        readInt(row, KEY_ITEMBUFFSTATUSNUM, r.oriItemStatusNum);
        readInt(row, KEY_ITEMBUFFSCORE, r.oriItemScore);
        readFloat(row, KEY_ITEMBUFFSCORETIMES, r.oriItemScoreTimes);
    });
}

// Each record ties a pair of cube statuses to a score. The two are stored in the order of their
// keys, with no sorting, so a pair written as 1 and 2 is a different record from 2 and 1.
void JsonDataReader::initExtraScoreData(const std::string& path, ItemExtraScore* model) {
    TableRows::wholeTable<ITEMEXTRASCORE>(path, model, [](const rapidjson::Value& row, ITEMEXTRASCORE& r) {
        readInt(row, KEY_EXTRASCORE_STATUS1, r.cubeStatus1);
        readInt(row, KEY_EXTRASCORE_STATUS2, r.cubeStatus2);
        readInt(row, KEY_EXTRASCORE_SCORE, r.extraScore);
    });
}

void JsonDataReader::initItemDropData(const std::string& path, ItemDropDataModel* model) {
    TableRows::wholeTable<ITEMDROPDATASTR>(path, model, [](const rapidjson::Value& row, ITEMDROPDATASTR& r) {
        readInt(row, "checkpointId", r.checkpointId);
        readInt(row, "columnId", r.columnId);
        // The chance is written as text and needs parsing, so a row without the key skips
        // parseChance and the record keeps the value it was created with.
        if (TableFile::hasKey(row, "chance")) {
            std::string chance;
            readText(row, "chance", chance);
            r.chance = ItemDropDataModel::parseChance(chance);
        }
        readFloat(row, "extraDropRatio", r.extraDropRatio);
    });
}

void JsonDataReader::initWanDoiLiHeData(const std::string& path, WanDouLiHeModel* model) {
    using TableFile::OtherValue;
    TableRows::wholeTable<WANDOULIHEDATASTR>(path, model, [](const rapidjson::Value& row, WANDOULIHEDATASTR& r) {
        readInt(row, KEY_WDLH_CHECKPOINTID, r.checkpointId);
        readInt(row, KEY_WDLH_LIHEDAOJUID, r.lihe_daoju);
        readInt(row, KEY_WDLH_WANDOUNUM, r.wandou_num);
        readInt(row, KEY_WDLH_WANDOUID, r.wandou_id);
        // These three cells may be written as text or as a bare integer, and both forms end up in
        // a string field, so code that uses them has to work on text.
        TableFile::readTextOrInt(row, KEY_WDLH_WANDOURAND, r.wandou_rand, OtherValue::Empty);
        TableFile::readTextOrInt(row, KEY_WDLH_WANDOUSTEP, r.wandou_step, OtherValue::Empty);
        TableFile::readTextOrInt(row, KEY_WDLH_WANDOUDROPLINE, r.wandou_dropLines, OtherValue::Empty);
        // These two keys come from the KEY_CHECKPOINT group and not from KEY_WDLH, so a search for
        // this table's own prefix does not find them.
        readInt(row, KEY_CHECKPOINT_RIGHTMOVE, r.rightMove);
        readInt(row, KEY_CHECKPOINT_UPMOVE, r.upMove);
    });
}

// Unlike the tables above, the levels go through keyedRecords, the route for models that file
// their records by id.
void JsonDataReader::initBarrierData(const std::string& path, BarrierModel* model) {
    TableRows::keyedRecords<BarrierElem>(path, model, [](const rapidjson::Value& row, BarrierElem& elem) {
        // The reader called for a field goes with that field's integer width, here 32, 8, 16 and
        // 64 bits. Changing the type of a field means changing its call as well.
        TableFile::readU32(row, "ID", elem.ID);
        readText(row, "DESC", elem.DESC);
        readInt(row, "PHYSICAL", elem.PHYSICAL);
        TableFile::readU8(row, "AWARDTYPE", elem.AWARDTYPE);
        TableFile::readU16(row, "STEP", elem.STEP);
        TableFile::readI64(row, "ONESTAR", elem.ONESTAR);
        TableFile::readI64(row, "TWOSTAR", elem.TWOSTAR);
        TableFile::readI64(row, "THREESTAR", elem.THREESTAR);
        readText(row, "AWARD", elem.AWARD);
        readText(row, "LOSE_DESC", elem.LOSE_DESC);
        if (TableFile::hasKey(row, "ITEMS")) {
            std::string items;
            readText(row, "ITEMS", items);
            const std::vector<std::string> pieces = DataText::split(items, '|');
            // Stops after three entries however long the list is: "4|8|15|16" gives 4, 8 and 15
            // and drops the 16, while "4" sets the first entry and leaves the other two as they
            // were created.
            for (std::size_t i = 0; i < 3 && i < pieces.size(); ++i) elem.ITEMS[i] = DataText::toInt(pieces[i]);
        }
        if (TableFile::hasKey(row, "BATTLEITEM")) {
            std::string battleItems;
            readText(row, "BATTLEITEM", battleItems);
            // This list has no upper limit, unlike ITEMS: each piece is appended in the order of
            // the text, so "4|8|15|16" gives four entries.
            for (const std::string& piece : DataText::split(battleItems, '|')) {
                elem.BATTLEITEM.push_back(DataText::toInt(piece));
            }
        }
        if (TableFile::hasKey(row, "AWARDICON")) {
            std::string icons;
            readText(row, "AWARDICON", icons);
            // The table holds names without a folder, and the prefix is added to each piece: "a|b"
            // becomes "game/a" and "game/b".
            for (const std::string& piece : DataText::split(icons, '|')) elem.AWARDICON.push_back("game/" + piece);
        }
    });
}
