/*
 * Keeps a layer's stacks both as a list in the order added and as an array by cell, and builds
 * stacks from cell texts.
 */
#include "battle/BlockGrid.h"

#include "base/ToolFunc.h"
#include "battle/CubeBlock.h"
#include "data/LevelCell.h"

CubeBlock* BlockGrid::makeBlock(const std::string& cellText, float scale, bool withBackground) {
    CubeBlock* block = CubeBlock::create(scale, withBackground);
    if (!block) return nullptr;
    for (const LevelCell::MapEntry& entry : LevelCell::mapStack(cellText)) block->addItemBlock(entry.id, entry.param);
    return block;
}

void BlockGrid::add(CubeBlock* block, int line, int row) {
    block->setLineRow(line, row);
    blocks_.push_back(block);
    // A stack off the board is listed but cannot be looked up. A second stack on the same cell
    // replaces the first in the lookup, while the list keeps both.
    if (ToolFunc::isLineRowOnBoardInGame(line, row)) byCell_[static_cast<std::size_t>(line * kBoardSize + row)] = block;
}

CubeBlock* BlockGrid::at(int line, int row) const {
    if (!ToolFunc::isLineRowOnBoardInGame(line, row)) return nullptr;
    return byCell_[static_cast<std::size_t>(line * kBoardSize + row)];
}

bool BlockGrid::containsTopType(int type) const {
    for (const CubeBlock* block : blocks_) {
        if (block->getBlockType() == type) return true;
    }
    return false;
}

void BlockGrid::restoreStatus() const {
    for (CubeBlock* block : blocks_) block->restoreStatus();
}

void BlockGrid::resetStatus() const {
    for (CubeBlock* block : blocks_) block->resetStatus();
}
