/*
 * Builds a portal cell from level data and answers where each of its portals leads. Each side is
 * set up only if the data names an item for it, and then holds a link and, if its picture loads, a
 * sprite on the cell's edge. Links are stored counted from 0, with -1 for none. init must measure
 * the cell first, because the pictures are placed by half its height.
 */
#include "battle/CubeCSM.h"

#include <cmath>

#include "app/AnimationManager.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "data/BoardItemModels.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

CubeCSM* CubeCSM::create(float) { return engine::createAndInit<CubeCSM>(); }

bool CubeCSM::init() {
    if (!BasicNode::init()) return false;
    ToolFunc::getResourceSize(cellSize_);
    return true;
}

void CubeCSM::setLineRow(int line, int row) {
    line_ = line;
    row_ = row;
}

void CubeCSM::setSide(Side& side, int line, int row, int itemId, float edgeY) {
    const ITEMMAPSTR item = ItemMapModel::getInstance()->getDataWithIdAndKey(itemId);
    const std::string pattern = PathConfig::RES_GAME + item.oriItemIconName;
    // The loop runs in whole seconds.
    const float loop = std::trunc(item.oriItemActTime);
    side.present = true;
    side.link = {line - 1, row - 1};
    side.picture = ToolFunc::getSpriteFromLoadedPlist(AnimationManager::fillFrameNumber(pattern, 0));
    // The side is already marked present and linked, so the portal keeps its link without a
    // picture.
    if (!side.picture) return;
    side.picture->setAnchorPoint({0.5f, 0.5f});
    side.picture->setPosition({0, edgeY});
    // A loop shorter than a second would repeat without end inside one frame.
    if (loop >= 1.f) {
        side.picture->runAction(
            engine::RepeatForever::create(AnimationManager::getInstance()->getFrameActionWithParamFromLoadedPlist(pattern, item.oriItemActNum, loop)));
    }
    addChild(side.picture);
}

void CubeCSM::setCSMData(const LevelCell::CPCSMDATASTR& data) {
    if (data.upItemId != -1) setSide(exit_, data.upLine, data.upRow, data.upItemId, cellSize_.height / 2);
    if (data.downItemId != -1) setSide(entrance_, data.downLine, data.downRow, data.downItemId, -cellSize_.height / 2);
}

CUBELINEROWDATA CubeCSM::getUpCSM() const { return exit_.present ? exit_.link : CUBELINEROWDATA{-1, -1}; }

CUBELINEROWDATA CubeCSM::getDownCSM() const { return entrance_.present ? entrance_.link : CUBELINEROWDATA{-1, -1}; }
