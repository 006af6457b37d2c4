/*
 * Draws a new cube's kind and status, and sees to it that callers get at least two numbers.
 */
#include "battle/board/NewCubeKind.h"

#include "base/ToolFunc.h"
#include "battle/CubePictures.h"
#include "data/ItemDropDataModel.h"

namespace NewCubeKind {

std::vector<int> fromDropChances(int level, int row) {
    std::vector<int> drawn = ItemDropDataModel::getInstance()->drawEntry(level, row);
    if (drawn.empty()) return {CubePictures::kFirstColourKind + ToolFunc::getRandomNum(CubePictures::kColourCount), 1};
    // A draw that names only a kind gets status 1, like the fallback.
    if (drawn.size() < 2) drawn.push_back(1);
    return drawn;
}

}  // namespace NewCubeKind
