/*
 * Loads the shop, recharge and gift bag tables. Each method gives TableRows::keyedRecords a lambda
 * that fills one record from one row; the shop table also adds the icon folder to its picture
 * names and unpacks an item list.
 */
#include "data/JsonDataReader.h"

#include <memory>

#include "data/DataText.h"
#include "data/ItemModel.h"
#include "data/ShopModels.h"
#include "data/TableFile.h"
#include "data/TableRows.h"

using TableFile::readFloat;
using TableFile::readInt;
using TableFile::readText;

namespace {

// A picture name below the icon folder; no key, no picture.
void readIcon(const rapidjson::Value& row, const char* key, std::string& out) {
    // Leaves out untouched when the key is absent; otherwise the record would hold the bare folder
    // as a picture path.
    if (!TableFile::hasKey(row, key)) return;
    std::string name;
    readText(row, key, name);
    out = ItemModel::kIconFolder + name;
}

}  // namespace

// Counts and prices are 16-bit fields here and TYPE and DISCOUNT_NUM are 8-bit, so larger table
// values need a wider field and the matching reader.
void JsonDataReader::initShopData(const std::string& path, ShopDataModel* model) {
    TableRows::keyedRecords<ShopDataElem>(path, model, [](const rapidjson::Value& row, ShopDataElem& elem) {
        TableFile::readU32(row, "ID", elem.ID);
        TableFile::readU8(row, "TYPE", elem.TYPE);
        readText(row, "NAME", elem.NAME);
        TableFile::readU16(row, "COUNT", elem.COUNT);
        readIcon(row, "ICON", elem.ICON);
        readIcon(row, "ICON_SMALL", elem.ICON_SMALL);
        TableFile::readU8(row, "DISCOUNT_NUM", elem.DISCOUNT_NUM);
        TableFile::readU16(row, "PRICE", elem.PRICE);
        TableFile::readU16(row, "BUY_COUNT", elem.BUY_COUNT);
        TableFile::readU16(row, "DISCOUNT_PRICE", elem.DISCOUNT_PRICE);
        TableFile::readBool(row, "Tip", elem.Tip);
        readInt(row, "CODE", elem.CODE);
        readInt(row, "COST", elem.COST);
        readText(row, "HELP_DES", elem.HELP_DES);
        std::string items;
        readText(row, "ITEMS", items);
        // Runs only for a non-empty text; an entry without ITEMS keeps the list it was created
        // with.
        if (!items.empty()) elem.ITEMS = DataText::idCountPairs(items);
    });
}

void JsonDataReader::iniRechangeData(const std::string& path, RechargeModel* model) {
    TableRows::keyedRecords<RechargeModelElem>(path, model, [](const rapidjson::Value& row, RechargeModelElem& elem) {
        readInt(row, "ID", elem.ID);
        readInt(row, "GOLD", elem.GOLD);
        readInt(row, "RMB", elem.RMB);
        // A fraction is possible here, while the shop table's DISCOUNT_NUM is a small integer, so
        // the two are not interchangeable.
        readFloat(row, "DISCOUNT_NUM", elem.DISCOUNT_NUM);
        readInt(row, "CODE", elem.CODE);
    });
}

void JsonDataReader::initGiftBagData(const std::string& path, GiftBagModel* model) {
    TableRows::keyedRecords<GiftBagElem>(path, model, [](const rapidjson::Value& row, GiftBagElem& elem) {
        readInt(row, "ID", elem.ID);
        // A bag has three fixed slots, each an id and a number in separate fields. A fourth slot
        // would need two new fields and two more reads.
        readInt(row, "Item1ID", elem.Item1ID);
        readInt(row, "Item2ID", elem.Item2ID);
        readInt(row, "Item3ID", elem.Item3ID);
        readInt(row, "Item1Num", elem.Item1Num);
        readInt(row, "Item2Num", elem.Item2Num);
        readInt(row, "Item3Num", elem.Item3Num);
        readFloat(row, "Discount", elem.Discount);
        readInt(row, "Total", elem.Total);
        readInt(row, "CODE", elem.CODE);
        readInt(row, "COST", elem.COST);
    });
}
