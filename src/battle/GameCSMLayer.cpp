#include "battle/GameCSMLayer.h"

#include "base/ToolFunc.h"
#include "battle/CubeCSM.h"
#include "battle/GameMapHandler.h"
#include "data/LevelCell.h"
#include "data/LevelGridModels.h"
#include "engine/core/Director.h"

GameCSMLayer* GameCSMLayer::create(int level) { return engine::createAndInit<GameCSMLayer>(level); }

bool GameCSMLayer::init(int level) {
    if (!BasicLayer::init()) return false;
    level_ = level;
    visibleSize_ = engine::Director::getInstance()->getVisibleSize();
    visibleOrigin_ = engine::Director::getInstance()->getVisibleOrigin();
    engine::Size cell;
    ToolFunc::getResourceSize(cell);
    if (cell.width > 0) scale_ = visibleSize_.width / kBoardSize / cell.width;
    addMapWithData();
    return true;
}

void GameCSMLayer::addMapWithData() {
    const std::vector<std::string> cells =
        LevelCell::cellsOf(CheckPointCSMData::getInstance()->getDataWithCheckPointNum(level_));
    for (int index = 0; index < kBoardCells; ++index) {
        const LevelCell::Portal parsed = LevelCell::portal(cells[static_cast<std::size_t>(index)]);
        if (!parsed.present) continue;
        CubeCSM* portal = CubeCSM::create(scale_);
        if (!portal) continue;
        const int line = index / kBoardSize, row = index % kBoardSize;
        portal->setCSMData(parsed.data);
        portal->setFirstUpCSM(parsed.firstExit);
        portal->setPosition(GameMapHandler::getInstance()->getPosWithLineRow(line, row));
        portal->setLineRow(line, row);
        addChild(portal);
        portals_.push_back(portal);
    }
}

const CubeCSM* GameCSMLayer::find(int line, int row) const {
    for (const CubeCSM* portal : portals_) {
        if (portal->isLineRowHere(line, row)) return portal;
    }
    return nullptr;
}

CUBELINEROWDATA GameCSMLayer::getUpCSMWithLineRow(int line, int row) const {
    const CubeCSM* portal = find(line, row);
    return portal ? portal->getUpCSM() : CUBELINEROWDATA{-1, -1};
}

CUBELINEROWDATA GameCSMLayer::getDownCSMWithLineRow(int line, int row) const {
    const CubeCSM* portal = find(line, row);
    return portal ? portal->getDownCSM() : CUBELINEROWDATA{-1, -1};
}

std::vector<CUBELINEROWDATA> GameCSMLayer::getAllFirstUpCSMVec() const {
    std::vector<CUBELINEROWDATA> firsts;
    for (const CubeCSM* portal : portals_) {
        if (portal->isFirstUpCSMHere()) firsts.push_back({portal->getLineNum(), portal->getRowNum()});
    }
    return firsts;
}
