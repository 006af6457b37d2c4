/*
 * Cuts a level grid's text into cells and reads single cells as board items. cellsOf splits the
 * whole text; the other readers take one cell each and split it further at its own separators.
 * Both stack readers go through stackPieces, so map items and buffs agree on what counts as a
 * stack.
 */
#include "data/LevelCell.h"

#include "base/ToolFunc.h"
#include "data/DataText.h"

namespace LevelCell {

namespace {

MapEntry entryOf(const std::string& piece) {
    const std::vector<std::string> parts = DataText::split(piece, '-');
    MapEntry entry;
    entry.id = DataText::toInt(parts[0]);
    // "12-3" gives id 12 and parameter 3, while "12" keeps the default of -1.
    if (parts.size() >= 2) entry.param = DataText::toInt(parts[1]);
    return entry;
}

// The pieces of a stacked cell: all ";" pieces, or the one piece when its number is 2 or more.
std::vector<std::string> stackPieces(const std::string& cell) {
    if (isEmpty(cell)) return {};
    if (cell.find(';') != std::string::npos) return DataText::split(cell, ';');
    // A lone 1 is no stack: "1" gives no pieces, "5" gives one.
    if (DataText::toInt(cell) >= 2) return {cell};
    return {};
}

bool portalSide(const std::string& text, int& line, int& row, int& item) {
    const std::vector<std::string> numbers = DataText::split(text, ':');
    if (numbers.size() != 3) return false;
    line = DataText::toInt(numbers[0]);
    row = DataText::toInt(numbers[1]);
    item = DataText::toInt(numbers[2]);
    return true;
}

}  // namespace

std::vector<std::string> cellsOf(const std::string& levelText) {
    std::vector<std::string> cells = DataText::split(levelText, '|');
    // Whatever split makes of an empty text is dropped, so the padding below sets every cell to
    // "0".
    if (levelText.empty()) cells.clear();
    cells.resize(kBoardCells, "0");
    return cells;
}

bool isEmpty(const std::string& cell) { return cell == "0"; }

std::vector<MapEntry> mapStack(const std::string& cell) {
    std::vector<MapEntry> entries;
    for (const std::string& piece : stackPieces(cell)) entries.push_back(entryOf(piece));
    return entries;
}

std::vector<int> buffStack(const std::string& cell) {
    std::vector<int> ids;
    for (const std::string& piece : stackPieces(cell)) ids.push_back(DataText::toInt(piece));
    return ids;
}

InitCube initCube(const std::string& cell) {
    InitCube cube;
    if (cell.empty() || isEmpty(cell)) return cube;
    std::string chosen = cell;
    if (cell.find(':') != std::string::npos) {
        const std::vector<std::string> choices = DataText::split(cell, ':');
        // The result is used as an index, so getRandomNum has to answer from 0 to one below the
        // count. For "3-2:5" the cube is kind 3 with status 2, or kind 5 with status 1.
        chosen = choices[static_cast<std::size_t>(ToolFunc::getRandomNum(static_cast<int>(choices.size())))];
    }
    const std::vector<std::string> parts = DataText::split(chosen, '-');
    cube.present = true;
    cube.kind = DataText::toInt(parts[0]);
    cube.status = parts.size() == 2 ? DataText::toInt(parts[1]) : 1;
    return cube;
}

Portal portal(const std::string& cell) {
    Portal result;
    if (cell.find(';') == std::string::npos) return result;
    std::string text = cell;
    if (cell.find('-') != std::string::npos) {
        const std::vector<std::string> pieces = DataText::split(cell, '-');
        result.firstExit = DataText::toInt(pieces[0]) == 1;
        text = pieces[1];
    }
    const std::vector<std::string> sides = DataText::split(text, ';');
    if (sides.size() != 2) return Portal();
    CPCSMDATASTR& data = result.data;
    if (!portalSide(sides[0], data.upLine, data.upRow, data.upItemId) ||
        !portalSide(sides[1], data.downLine, data.downRow, data.downItemId)) {
        // A new Portal is returned because result may already hold firstExit and the first side.
        return Portal();
    }
    result.present = true;
    return result;
}

}  // namespace LevelCell
