#pragma once

#include "app/BasicNode.h"
#include "base/CubeLineRowData.h"
#include "data/LevelCell.h"

namespace engine {
class Sprite;
}

// One portal cell: an exit portal on its top edge linked to the cell the cubes come from, and an
// entrance portal on its bottom edge linked to the cell where they come out.
class CubeCSM : public BasicNode {
public:
    // The scale is not used: portal nodes keep scale 1.
    static CubeCSM* create(float scale);
    bool init() override;

    void setCSMData(const LevelCell::CPCSMDATASTR& data);
    void setLineRow(int line, int row);
    int getLineNum() const { return line_; }
    int getRowNum() const { return row_; }
    bool isLineRowHere(int line, int row) const { return line_ == line && row_ == row; }
    // (-1, -1) without that portal or without a link.
    CUBELINEROWDATA getUpCSM() const;
    CUBELINEROWDATA getDownCSM() const;
    bool isUpCSMHere() const { return exit_.present; }
    bool isFirstUpCSMHere() const { return firstUp_; }
    void setFirstUpCSM(bool first) { firstUp_ = first; }
    engine::Sprite* getUpPicture() const { return exit_.picture; }
    engine::Sprite* getDownPicture() const { return entrance_.picture; }

    const char* typeName() const override { return "CubeCSM"; }

private:
    struct Side {
        bool present = false;
        engine::Sprite* picture = nullptr;
        CUBELINEROWDATA link{-1, -1};
    };
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
    CubeCSM() = default;
    // The side's looping picture on the given edge; lines and rows are counted from 1 in the grid.
    void setSide(Side& side, int line, int row, int itemId, float edgeY);

    int line_ = -1;
    int row_ = -1;
    Side exit_;
    Side entrance_;
    bool firstUp_ = false;
    engine::Size cellSize_;
};
