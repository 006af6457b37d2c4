/*
 * Builds a small running game for the loop tests and reads its result back as text. SetUp fills
 * the shared data tables and opens a scene; start then turns token lines into level data, creates
 * the board, ties it to the fixture's cells and menu, and starts the level. Tests compare kinds()
 * with token lines, so cellText and kinds must stay each other's inverse.
 */
#include "LoopFixture.h"

#include <sstream>

#include "app/ResourceConfig.h"
#include "battle/CubeSprite.h"
#include "data/BoardItemModels.h"
#include "data/ItemDropDataModel.h"
#include "data/LevelGridModels.h"
#include "data/WanDouLiHeModel.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/AudioEngine.h"
#include "support/battle/CubeRows.h"

int LoopCells::getLowestLineNumWithRow(int row) const {
    for (int line = 8; line >= 0; --line) {
        if (isCubeBlockExist(line, row)) return line;
    }
    return -1;
}

// Uses find because a const map has no operator[]; a cell without an entry scores 0.
int LoopCells::getIceScore(int line, int row) const {
    auto it = ice.find({line, row});
    return it == ice.end() ? 0 : it->second;
}

namespace {

// Letters count up from a = 200, so c gives "202". Other characters are not checked.
std::string cellText(char token) {
    if (token == '.') return "0";
    if (token == 'k') return "400";
    return std::to_string(200 + (token - 'a'));
}

}  // namespace

void LoopTest::SetUp() {
    AppFixture::SetUp();
    ResourceConfig::getInstance()->bindAllPlistFile();
    std::vector<ITEMDATASTR> rows;
    for (int kind = 200; kind <= 205; ++kind) {
        for (int status = 1; status <= 4; ++status) rows.push_back(cubeRow(kind, CUBETYPE_NORMAL, status, kNormalScore));
    }
    rows.push_back(cubeRow(kCollectableKind, CUBETYPE_COLLECTABLE, 1, kCollectableScore));
    ItemDataModel::getInstance()->setData(rows);
    ItemExtraScore::getInstance()->setData({});
    WanDouLiHeModel::getInstance()->setData({});
    setRefillKinds("efefefef");
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
}

void LoopTest::TearDown() {
    board = nullptr;
    scene = nullptr;
    AppFixture::TearDown();
    ItemDropDataModel::getInstance()->setData({});
    WanDouLiHeModel::getInstance()->setData({});
}

namespace {

// The list needs at least eight entries, because the index below is unchecked.
void setDropRows(const std::vector<std::string>& chanceOfColumns1To8, float extraDropRatio, int level) {
    std::vector<ITEMDROPDATASTR> rows;
    for (int column = 1; column <= 8; ++column) {
        ITEMDROPDATASTR row;
        row.checkpointId = level;
        row.columnId = column;
        row.chance = ItemDropDataModel::parseChance(chanceOfColumns1To8[column - 1]);
        row.extraDropRatio = extraDropRatio;
        rows.push_back(row);
    }
    ItemDropDataModel::getInstance()->setData(rows);
}

}  // namespace

void LoopTest::setRefillKinds(const std::string& kindsOfColumns1To8) {
    std::vector<std::string> chances;
    // A list with one entry leaves the draw no choice: e becomes "204:10".
    for (char kind : kindsOfColumns1To8) chances.push_back(cellText(kind) + ":10");
    setDropRows(chances, 0, kLevel);
}

void LoopTest::setRefillChances(const std::string& chance, float extraDropRatio) {
    setDropRows(std::vector<std::string>(8, chance), extraDropRatio, kLevel);
}

void LoopTest::start(const std::vector<std::string>& lines) {
    std::string grid;
    for (const std::string& line : lines) {
        // The bar goes in before each cell but the first, across line ends too, so 81 tokens get
        // 80 bars.
        for (char token : line) grid += (grid.empty() ? "" : "|") + cellText(token);
    }
    CheckPointInitData::getInstance()->setData({{kLevel, grid}});
    board = GameLayer::create();
    // On failure this leaves only start(), not the test that called it.
    ASSERT_NE(board, nullptr);
    // One object takes all three roles, so the blocks, ice and hit counters a test sees are the
    // ones the board uses. It is tied in before startGame.
    board->setBoardCells(&cells);
    board->setFallCells(&cells);
    board->setCellHits(&cells);
    board->setMenuLayer(&menu);
    scene->addChild(board);
    board->startGame(kLevel);
}

std::vector<std::string> LoopTest::kinds() const {
    std::vector<std::string> out;
    for (int line = 0; line < 9; ++line) {
        std::string text;
        for (int row = 0; row < 9; ++row) {
            const CubeSprite* cube = board->getCubeWithLineRow(line, row);
            if (!cube) {
                text += '.';
            } else if (cube->getCubeType() == CUBETYPE_COLLECTABLE) {
                // Collectables are told by type first, as kind 400 lies outside the letter
                // arithmetic below.
                text += 'k';
            } else {
                text += static_cast<char>('a' + cube->getCubeKind() - 200);
            }
        }
        out.push_back(text);
    }
    return out;
}

std::vector<std::string> playedEffects() {
    std::vector<std::string> out;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->calls()) {
        if (call.op == "playEffect") out.push_back(call.path);
    }
    return out;
}

// Lines of c and d alternate with lines of e and f. The cell between two c's therefore has no
// further c beside it that a swap could bring in.
std::vector<std::string> deadBoard() {
    return {"cdcdcdcdc", "efefefefe", "cdcdcdcdc", "efefefefe", "cdcdcdcdc",
            "efefefefe", "cdcdcdcdc", "efefefefe", "cdcdcdcdc"};
}
