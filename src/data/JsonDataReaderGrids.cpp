#include "data/JsonDataReader.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/CubeLineRowData.h"
#include "data/LevelGridModels.h"
#include "data/TableFile.h"

namespace {

using Block = std::pair<int, std::string>;

// The level, the line and the nine cells of one grid row, found in one walk over its members
// (these tables are the largest the game reads); of a repeated key the first counts, as for
// every table reader.
struct GridRow {
    const rapidjson::Value* level = nullptr;
    const rapidjson::Value* line = nullptr;
    std::array<const rapidjson::Value*, kBoardSize> cells{};
};

GridRow gridRowOf(const rapidjson::Value& row) {
    GridRow fields;
    if (!row.IsObject()) return fields;
    constexpr std::string_view kColumn = "column";  // "column1" to "column9"
    for (const auto& member : row.GetObject()) {
        const std::string_view name(member.name.GetString(), member.name.GetStringLength());
        const rapidjson::Value** slot = nullptr;
        if (name == "checkpointId") {
            slot = &fields.level;
        } else if (name == "linenum") {
            slot = &fields.line;
        } else if (name.size() == kColumn.size() + 1 && name.substr(0, kColumn.size()) == kColumn &&
                   name.back() >= '1' && name.back() < '1' + kBoardSize) {
            slot = &fields.cells[name.back() - '1'];
        }
        if (slot && !*slot) *slot = &member.value;
    }
    return fields;
}

// Rows are cut into blocks at every row whose "linenum" is 9, each block filed under that
// closing row's level; rows after the last closing row belong to no block.
bool readBlocks(const std::string& path, std::vector<Block>& blocks) {
    rapidjson::Document document;
    if (!TableFile::load(path, document)) return false;
    std::string accumulator;
    std::string cell;
    for (const rapidjson::Value& row : document.GetArray()) {
        const GridRow fields = gridRowOf(row);
        int level = -1;
        int line = -1;
        TableFile::readInt(fields.level, level);
        TableFile::readInt(fields.line, line);
        for (int column = 0; column < kBoardSize; ++column) {
            cell = "0";
            TableFile::readTextOrInt(fields.cells[column], cell, TableFile::OtherValue::IntegerText);
            accumulator += cell;
            if (!(line == kBoardSize && column == kBoardSize - 1)) accumulator += '|';
        }
        if (line == kBoardSize) {
            blocks.emplace_back(level, std::move(accumulator));
            accumulator.clear();
        }
    }
    return true;
}

}  // namespace

void JsonDataReader::initLevelGrid(const std::string& path, LevelGridMap* model) {
    std::vector<Block> blocks;
    if (!model || !readBlocks(path, blocks)) return;
    std::map<int, std::string> texts;
    for (Block& block : blocks) texts.emplace(block.first, std::move(block.second));
    model->setData(std::move(texts));
}

void JsonDataReader::initCheckPointData(const std::string& path, LevelGridMap* model) { initLevelGrid(path, model); }
void JsonDataReader::initCheckPointBelowData(const std::string& path, LevelGridMap* model) { initLevelGrid(path, model); }
void JsonDataReader::initCheckPointAboveData(const std::string& path, LevelGridMap* model) { initLevelGrid(path, model); }
void JsonDataReader::initCheckPointInitData(const std::string& path, LevelGridMap* model) { initLevelGrid(path, model); }
void JsonDataReader::initCheckPointBuffData(const std::string& path, LevelGridMap* model) { initLevelGrid(path, model); }

void JsonDataReader::initCSMData(const std::string& path, CheckPointCSMData* model) {
    std::vector<Block> blocks;
    if (!model || !readBlocks(path, blocks)) return;
    std::vector<CHECKPOINTCSMDATASTR> portals;
    for (Block& block : blocks) portals.push_back({block.first, std::move(block.second)});
    model->setData(std::move(portals));
}
