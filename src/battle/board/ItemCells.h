#pragma once

class CubeBlock;
class CubeBuff;

// What a cell item reaches on a cell besides its cube: the buff there and the map item covering
// the cell, and the black furballs that a hammer on a vine or a furball sets dividing.
class ItemCells {
public:
    virtual ~ItemCells() = default;

    // Null when the cell has none.
    virtual CubeBuff* getCubeBuff(int line, int row) const = 0;
    virtual CubeBlock* getBlockAbove(int line, int row) const = 0;
    // Every black furball marked to divide divides now.
    virtual void allHeiSeMaoQiuChange() = 0;
};
