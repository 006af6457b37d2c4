#pragma once

#include <vector>

#include "base/CubeLineRowData.h"
#include "base/ToolFunc.h"
#include "battle/CubeSprite.h"

// The cells a removed cube's own blast reaches beyond its neighbours: its whole line, its whole
// column or the diamond around it, by the form it had; none for other forms. Ice and buffs take the
// same hits from it.
inline std::vector<CUBELINEROWDATA> blastReach(const CubeSprite& cube) {
    const int line = cube.getLineNum(), row = cube.getRowNum();
    switch (cube.getCubeKindAfterDismiss()) {
        case DISMISS_LINE: return ToolFunc::getAllLinePosInGame(line, row);
        case DISMISS_COLUMN: return ToolFunc::getAllRowPosInGame(line, row);
        case DISMISS_WRAP: return ToolFunc::getAllSurroundPosInGame(line, row);
        default: return {};
    }
}
