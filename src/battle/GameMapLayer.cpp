/*
 * Builds the cell layer of one level and then answers questions about it. init loads the level;
 * addMapWithData scales the board to the screen, turns each non-empty grid text into a placed
 * CubeBlock and files it in grid_, and the border and exit markers are worked out from that. The
 * later lookups read grid_ too. Lines count downwards from the top and a row number runs across,
 * so line sets the y position and row the x position.
 */
#include "battle/GameMapLayer.h"

#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/CubeBlock.h"
#include "data/LevelCell.h"
#include "data/LevelGridModels.h"
#include "data/WanDouLiHeModel.h"
#include "engine/render/Sprite.h"

namespace {
constexpr float kBoardMargin = 16.f;  // nine cells fill the screen width less this
constexpr float kBoardLift = 15.f;
}  // namespace

GameMapLayer* GameMapLayer::create(int level, MAPDATAKIND kind) {
    return engine::createAndInit<GameMapLayer>(level, kind);
}

bool GameMapLayer::init(int level, MAPDATAKIND kind) {
    if (!initForLevel(level)) return false;
    kind_ = kind;
    addMapWithData();
    return true;
}

void GameMapLayer::addMapWithData() {
    engine::Size cell;
    ToolFunc::getResourceSize(cell);
    const engine::Vec2 middle(visibleOrigin_.x + visibleSize_.width / 2, visibleOrigin_.y + visibleSize_.height / 2);
    if (kind_ == MAPDATA_CELLS) {
        if (engine::Sprite* background = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_GAME + "gamebg.png")) {
            background->setAnchorPoint({0.5f, 0.5f});
            background->setPosition(middle);
            addChild(background);
        }
    }
    // Without a cell size there is no scale to work out, so the layer keeps its background but
    // gets no cells, border or markers.
    if (cell.width <= 0 || cell.height <= 0) return;
    scale_ = cellScaleFor(visibleSize_.width - kBoardMargin);
    const float w = scale_ * cell.width;
    const float h = scale_ * cell.height;
    const engine::Vec2 centre(middle.x, middle.y - (h - kBoardLift));
    // Collectable levels shift the whole board by half an unscaled cell.
    engine::Vec2 shift;
    if (WanDouLiHeModel::getInstance()->shouldRightMove(level_)) shift.x = cell.width / 2;
    if (WanDouLiHeModel::getInstance()->shouldUpMove(level_)) shift.y = cell.height / 2;

    const std::string grid = CheckPointDataModel::getInstance()->getDataWithCheckPointNum(level_);
    forEachCell(grid, [&](int line, int row, const std::string& text) {
        if (LevelCell::isEmpty(text)) return;
        CubeBlock* block = BlockGrid::makeBlock(text, scale_, kind_ == MAPDATA_CELLS);
        if (!block) return;
        block->setPosition(engine::Vec2(centre.x - 4 * w + row * w, centre.y + 4 * h - line * h) + shift);
        addChild(block);
        grid_.add(block, line, row);
    });
    // Both steps ask grid_ about other cells, so they must follow the loop: with cells still to
    // come, inner edges would get a border.
    addMapBorder();
    addDropMarkers();
}

// Adds one border piece for each side that has no neighbour. The corner flags describe the
// diagonal cells and stay the same for all pieces of a cell; only side changes. Edge cells ask
// about line or row -1 and 9, so grid_.at has to answer null out there.
void GameMapLayer::addMapBorder() {
    for (CubeBlock* block : grid_.blocks()) {
        const int line = block->getLineNum(), row = block->getRowNum();
        BORDERSIDESTR border;
        border.topLeft = isCubeBlockExist(line - 1, row - 1);
        border.topRight = isCubeBlockExist(line - 1, row + 1);
        border.bottomLeft = isCubeBlockExist(line + 1, row - 1);
        border.bottomRight = isCubeBlockExist(line + 1, row + 1);
        const struct {
            BORDERSIDE side;
            int line, row;
        } neighbours[] = {{BORDER_LEFT, line, row - 1},
                          {BORDER_RIGHT, line, row + 1},
                          {BORDER_TOP, line - 1, row},
                          {BORDER_BOTTOM, line + 1, row}};
        for (const auto& neighbour : neighbours) {
            if (isCubeBlockExist(neighbour.line, neighbour.row)) continue;
            border.side = neighbour.side;
            block->addBorderWithParam(border);
        }
    }
}

void GameMapLayer::addDropMarkers() {
    const std::string columns = WanDouLiHeModel::getInstance()->getWanDouDropLine(level_);
    if (columns.empty()) return;
    for (const std::string& column : ToolFunc::getVecFromString(columns, ";")) {
        // Columns in the level data start at 1, rows here at 0: "3;7" marks the lowest cells of
        // rows 2 and 6.
        if (CubeBlock* lowest = getLowestBlockWithRow(ToolFunc::getIntFromString(column) - 1))
            lowest->addWanDouDropBg();
    }
}

engine::Vec2 GameMapLayer::getPosWithLineRow(int line, int row) const {
    const CubeBlock* block = grid_.at(line, row);
    return block ? block->getPosition() : engine::Vec2(-100, -100);
}

// Looks one line down in the given row; the callers shift the row for a diagonal step. The default
// result stands for no cell to move to.
NEXTBLOCKSTR GameMapLayer::nextBlock(int type, int line, int row) const {
    if (line + 1 >= kBoardSize) return {};
    CubeBlock* block = grid_.at(line + 1, row);
    if (!block) return {};
    return {type, block};
}

NEXTBLOCKSTR GameMapLayer::getNextDownBlockWithLineRow(int line, int row) const {
    return nextBlock(MOVESTEP_DOWN, line, row);
}

NEXTBLOCKSTR GameMapLayer::getNextLeftBlockWithLineRow(int line, int row) const {
    return nextBlock(MOVESTEP_DOWN_LEFT, line, row - 1);
}

NEXTBLOCKSTR GameMapLayer::getNextRightBlockWithLineRow(int line, int row) const {
    return nextBlock(MOVESTEP_DOWN_RIGHT, line, row + 1);
}

int GameMapLayer::getLowestLineNumWithRow(int row) const {
    for (int line = kBoardSize - 1; line >= 0; --line) {
        if (isCubeBlockExist(line, row)) return line;
    }
    return -1;
}

// For a row without cells the line is -1, which grid_.at must answer with null.
CubeBlock* GameMapLayer::getLowestBlockWithRow(int row) const { return grid_.at(getLowestLineNumWithRow(row), row); }

int GameMapLayer::getHighestLineNumWithRow(int row) const {
    for (int line = 0; line < kBoardSize; ++line) {
        if (isCubeBlockExist(line, row)) return line;
    }
    return kBoardSize;
}
