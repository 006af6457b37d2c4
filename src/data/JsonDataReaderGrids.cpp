#include "data/JsonDataReader.h"

#include <string>
#include <utility>
#include <vector>

#include "base/CubeLineRowData.h"
#include "data/LevelGridModels.h"
#include "data/TableFile.h"

namespace {

using Block = std::pair<int, std::string>;

// Rows are cut into blocks at every row whose "linenum" is 9, each block filed under that
// closing row's level; rows after the last closing row belong to no block.
bool readBlocks(const std::string& path, std::vector<Block>& blocks) {
    rapidjson::Document document;
    if (!TableFile::load(path, document)) return false;
    std::string accumulator;
    for (const rapidjson::Value& row : document.GetArray()) {
        int level = -1;
        int line = -1;
        TableFile::readInt(row, "checkpointId", level);
        TableFile::readInt(row, "linenum", line);
        for (int column = 1; column <= kBoardSize; ++column) {
            const std::string key = "column" + std::to_string(column);
            std::string cell = "0";
            TableFile::readTextOrInt(row, key.c_str(), cell, TableFile::OtherValue::IntegerText);
            accumulator += cell;
            if (!(line == kBoardSize && column == kBoardSize)) accumulator += '|';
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
