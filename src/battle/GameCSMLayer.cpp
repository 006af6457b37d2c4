/*
 * Builds the portal nodes from the level's grid and then answers lookups about them. The level
 * set-up has to succeed first, because the scale is taken from the visible width and the map build
 * reads both the scale and the level number. The nodes are children of the layer, while portals_
 * keeps plain pointers to them in the order the cells were visited.
 */
#include "battle/GameCSMLayer.h"

#include "battle/CubeCSM.h"
#include "battle/GameMapHandler.h"
#include "data/LevelCell.h"
#include "data/LevelGridModels.h"

GameCSMLayer* GameCSMLayer::create(int level) { return engine::createAndInit<GameCSMLayer>(level); }

bool GameCSMLayer::init(int level) {
    if (!initForLevel(level)) return false;
    scale_ = cellScaleFor(visibleSize_.width);
    addMapWithData();
    return true;
}

void GameCSMLayer::addMapWithData() {
    const std::string grid = CheckPointCSMData::getInstance()->getDataWithCheckPointNum(level_);
    forEachCell(grid, [this](int line, int row, const std::string& text) {
        const LevelCell::Portal parsed = LevelCell::portal(text);
        if (!parsed.present) return;
        // A portal that can't be created is skipped, and its cell then answers like one without a
        // portal.
        CubeCSM* portal = CubeCSM::create(scale_);
        if (!portal) return;
        portal->setCSMData(parsed.data);
        portal->setFirstUpCSM(parsed.firstExit);
        portal->setPosition(GameMapHandler::getInstance()->getPosWithLineRow(line, row));
        // The lookups go by this cell and not by the position set above, so both must come from
        // the same line and row.
        portal->setLineRow(line, row);
        addChild(portal);
        portals_.push_back(portal);
    });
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
