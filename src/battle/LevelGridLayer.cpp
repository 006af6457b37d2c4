/*
 * Provides the level, visible rectangle and picture scale that the grid layers share.
 */
#include "battle/LevelGridLayer.h"

#include "base/ToolFunc.h"
#include "engine/core/Director.h"

bool LevelGridLayer::initForLevel(int level) {
    if (!BasicLayer::init()) return false;
    level_ = level;
    visibleSize_ = engine::Director::getInstance()->getVisibleSize();
    visibleOrigin_ = engine::Director::getInstance()->getVisibleOrigin();
    return true;
}

float LevelGridLayer::cellScaleFor(float boardWidth) {
    engine::Size cell;
    ToolFunc::getResourceSize(cell);
    // A width of 0 would mean dividing by zero, so it gives 1.
    return cell.width > 0 ? boardWidth / kBoardSize / cell.width : 1.f;
}
