#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/CubeLineRowData.h"
#include "battle/BoardTypes.h"

class CubeBlock;
namespace engine {
class Node;
}

// The stacks of one map layer, in line-major order of creation, with a lookup by cell. The
// stacks are children of the layer; the grid only refers to them.
class BlockGrid {
public:
    // Fills a new stack from a cell text of the level grids: bottom item first.
    static CubeBlock* makeBlock(const std::string& cellText, float scale, bool withBackground);

    void add(CubeBlock* block, int line, int row);
    // Null off the board or without a stack.
    CubeBlock* at(int line, int row) const;
    const std::vector<CubeBlock*>& blocks() const { return blocks_; }
    bool containsTopType(int type) const;
    void restoreStatus() const;
    void resetStatus() const;

private:
    std::vector<CubeBlock*> blocks_;
    std::array<CubeBlock*, kBoardCells> byCell_{};
};
