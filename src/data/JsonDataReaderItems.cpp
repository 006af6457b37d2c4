/*
 * Loads the tables for items, texts, the newbie guide and the new player gift. Two methods walk
 * the document themselves, because one feeds two targets from the same rows and the other builds a
 * plain map of texts; the other two leave the walk to TableRows::keyedRecords. In the hand-written
 * walks a null model or a failed load returns before anything is stored, so earlier contents stay.
 */
#include "data/JsonDataReader.h"

#include <map>
#include <memory>

#include "data/ChineseTextModel.h"
#include "data/ItemModel.h"
#include "data/Recipe.h"
#include "data/TableFile.h"
#include "data/TableRows.h"
#include "data/TutorialModels.h"

using TableFile::readInt;
using TableFile::readText;

// Fills two targets in one pass: the item model, record by record, and the recipe book, which gets
// its pictures in one map after the last row.
void JsonDataReader::initItem(const std::string& path, ItemModel* model) {
    rapidjson::Document document;
    if (!model || !TableFile::load(path, document)) return;
    std::map<int, std::string> pictures;  // raw picture names for the recipe book, first of an id
    for (const rapidjson::Value& row : document.GetArray()) {
        auto elem = std::make_unique<ItemElem>();
        TableFile::readU32(row, "ID", elem->ID);
        readText(row, "Name", elem->Name);
        readText(row, "Des", elem->Des);
        readInt(row, "Effect", elem->Effect);
        TableFile::readU16(row, "Limittimes", elem->Limittimes);
        readInt(row, "Open", elem->Open);
        TableFile::readU16(row, "Buy", elem->Buy);
        TableFile::readU16(row, "Sales", elem->Sales);
        std::string icon;
        readText(row, "Icon", icon);
        // Without this check a row that has no icon would get the bare folder as its path.
        if (TableFile::hasKey(row, "Icon")) elem->Icon = ItemModel::kIconFolder + icon;
        readInt(row, "Battletimes", elem->Battletimes);
        // Has to come before setData, which takes over elem and leaves the pointer null. The name
        // goes in without the folder, and a row with ID 0 adds its picture too, although the next
        // line keeps it out of the item model.
        pictures.emplace(static_cast<int>(elem->ID), icon);
        if (elem->ID != 0) model->setData(std::move(elem));
    }
    Recipe::getInstance()->setUiAward(std::move(pictures));
}

void JsonDataReader::initChineseTextData(const std::string& path, ChineseTextModel* model) {
    rapidjson::Document document;
    if (!model || !TableFile::load(path, document)) return;
    std::map<int, std::string> texts;
    for (const rapidjson::Value& row : document.GetArray()) {
        int id = -1;
        std::string text;
        readInt(row, "ID", id);
        readText(row, "TEXT", text);
        // The first text of an id wins, since emplace does not overwrite. Rows without an ID share
        // the key -1, so at most one of them is kept.
        texts.emplace(id, std::move(text));
    }
    model->setData(std::move(texts));
}

void JsonDataReader::initNewbieGuideData(const std::string& path, NewbieModel* model) {
    using TableFile::OtherValue;
    TableRows::keyedRecords<NewbieElem>(path, model, [](const rapidjson::Value& row, NewbieElem& elem) {
        readInt(row, "id", elem.id);
        readInt(row, "jumpOverBtn", elem.jumpOverBtn);
        readInt(row, "holeType", elem.holeType);
        readInt(row, "touchType", elem.touchType);
        readInt(row, "haveNext", elem.haveNext);
        readInt(row, "delayPrev", elem.delayPrev);
        readInt(row, "delayNext", elem.delayNext);
        readText(row, "msgBoxID", elem.msgBoxID);
        readText(row, "msgBoxText", elem.msgBoxText);
        readText(row, "msgBoxCoordinate", elem.msgBoxCoordinate);
        // The four parameters may be text or numbers in the table and are kept as strings, so the
        // code that uses them converts where it needs a number.
        TableFile::readTextOrInt(row, "param1", elem.param1, OtherValue::NumberText);
        TableFile::readTextOrInt(row, "param2", elem.param2, OtherValue::NumberText);
        TableFile::readTextOrInt(row, "param3", elem.param3, OtherValue::NumberText);
        TableFile::readTextOrInt(row, "param4", elem.param4, OtherValue::NumberText);
    });
}

// One reward id with its count and one silver amount per record; a second reward would need new
// fields.
void JsonDataReader::initNewPlayerGiftData(const std::string& path, NewPlayerGiftModel* model) {
    TableRows::keyedRecords<NewPlayerGiftElem>(path, model, [](const rapidjson::Value& row, NewPlayerGiftElem& elem) {
        readInt(row, "ID", elem.ID);
        readInt(row, "RewardID", elem.RewardID);
        readInt(row, "RewardNUM", elem.RewardNUM);
        readInt(row, "SilverNUM", elem.SilverNUM);
    });
}
