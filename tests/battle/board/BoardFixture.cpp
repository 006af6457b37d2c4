/*
 * Sets up a game board for tests without the real map, buff and portal layers. Tests write a board
 * as lines of short tokens; start turns them into a level grid, creates the board, hands it the
 * fake cells and menu, and starts the level. The fake cells answer from plain sets and maps that a
 * test fills in, so each rule can be switched on alone. Item tables are filled in SetUp before a
 * board exists, because cubes take their type and score from them. The helpers at the end turn the
 * removal queue and the sounds into values that are easy to compare.
 */
#include "BoardFixture.h"

#include <sstream>

#include "app/ResourceConfig.h"
#include "base/NotificationCenterExtra.h"
#include "battle/CubeSprite.h"
#include "data/BoardItemModels.h"
#include "data/LevelGridModels.h"
#include "data/WanDouLiHeModel.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/AudioEngine.h"
#include "support/battle/CubeRows.h"

NoteSenders::NoteSenders(const char* key) : key_(key) {
    NotificationCenterExtra::getInstance()->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(NoteSenders::heard), key_, nullptr);
}

// Unregisters under the same key as the constructor; otherwise the centre would go on calling an
// object that is gone.
NoteSenders::~NoteSenders() { NotificationCenterExtra::getInstance()->removeObserver(this, key_); }

// --- the fake cells

bool FakeBoardCells::isCubeBlockExist(int line, int row) const {
    return line >= 0 && line < 9 && row >= 0 && row < 9 && holes.count({line, row}) == 0;
}

engine::Vec2 FakeBoardCells::getPosWithLineRow(int line, int row) const {
    // A hole or an off-board cell gets a point outside the board, as the real map layer does for a
    // hole.
    return isCubeBlockExist(line, row) ? centre(line, row) : engine::Vec2(-100, -100);
}

int FakeBoardCells::getLowestLineNumWithRow(int row) const {
    for (int line = 8; line >= 0; --line) {
        if (isCubeBlockExist(line, row)) return line;
    }
    return -1;
}

bool FakeBoardCells::isRailBetweenTwoCube(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) const {
    const Cell ca{a.line, a.row}, cb{b.line, b.row};
    // A test stores a rail once, in either order of its two cells. Whether the cells are
    // neighbours is not checked.
    return rails.count({ca, cb}) > 0 || rails.count({cb, ca}) > 0;
}

bool FakeBoardCells::isTwoCubeCanSwap(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) const {
    return !isRailBetweenTwoCube(a, b) && mapRefuses.count({a.line, a.row}) == 0 && mapRefuses.count({b.line, b.row}) == 0;
}

bool FakeBoardCells::findBlockAbovePoint(const engine::Vec2& point, CUBELINEROWDATA& cell) const {
    for (const Cell& block : blocksAbove) {
        const engine::Vec2 c = centre(block.first, block.second);
        // The point must lie strictly inside half a pitch on both axes, so a point on the border
        // between two cells belongs to neither. When nothing is found, the caller's cell keeps its
        // old value.
        if (std::abs(point.x - c.x) < kPitch / 2 && std::abs(point.y - c.y) < kPitch / 2) {
            cell = {block.first, block.second};
            return true;
        }
    }
    return false;
}

bool FakeBoardCells::hasBuff(int line, int row) const {
    return vines.count({line, row}) > 0 || restricting.count({line, row}) > 0;
}

bool FakeBoardCells::isBuffSwapAllowed(CubeSprite* a, CubeSprite* b) const {
    // A buff on either cube's cell is enough to refuse the swap, whether it is a vine or a
    // restricting one.
    return !hasBuff(a->getLineNum(), a->getRowNum()) && !hasBuff(b->getLineNum(), b->getRowNum());
}

CUBELINEROWDATA FakeBoardCells::getTopCSMWithLineRow(int line, int row) const {
    // Goes from an exit back to its entrance; getBottomCSMWithLineRow goes the other way through a
    // separate map. A test that needs both directions has to fill both maps.
    auto it = entranceOfExit.find({line, row});
    return it == entranceOfExit.end() ? CUBELINEROWDATA{-1, -1} : it->second;
}

CUBELINEROWDATA FakeBoardCells::getBottomCSMWithLineRow(int line, int row) const {
    auto it = exitOfEntrance.find({line, row});
    return it == exitOfEntrance.end() ? CUBELINEROWDATA{-1, -1} : it->second;
}

// --- the fixture

void BoardTest::SetUp() {
    AppFixture::SetUp();
    ResourceConfig::getInstance()->bindAllPlistFile();

    std::vector<ITEMDATASTR> rows;
    // Each of the six plain kinds gets a row for status 1 to 4: normal, the two line forms and the
    // wrap. A token such as "a4" needs its row here to have a type and a score.
    for (int kind = 200; kind <= 205; ++kind) {
        rows.push_back(cubeRow(kind, CUBETYPE_NORMAL, 1, kNormalScore, 1.0f, 0));
        rows.push_back(cubeRow(kind, CUBETYPE_NORMAL, 2, kLineScore, kLineTimes, kLineExtra));
        rows.push_back(cubeRow(kind, CUBETYPE_NORMAL, 3, kLineScore, kLineTimes, kLineExtra));
        rows.push_back(cubeRow(kind, CUBETYPE_NORMAL, 4, kWrapScore, kWrapTimes, kWrapExtra));
    }
    rows.push_back(cubeRow(10000, CUBETYPE_SUPER, 7, kSuperScore, kSuperTimes, kSuperExtra));
    rows.push_back(cubeRow(kSilverKind, CUBETYPE_SILVER, 1, 40, 1.0f, 0));
    rows.push_back(cubeRow(kCollectableKind, CUBETYPE_COLLECTABLE, 1, 500, 1.0f, 0));
    rows.push_back(cubeRow(kGiftBoxKind, CUBETYPE_GIFTBOX, 1, 30, 1.0f, 0));
    ItemDataModel::getInstance()->setData(rows);
    ItemExtraScore::getInstance()->setData({{2, 2, 25}, {2, 3, 25}, {4, 4, 40}, {7, 1, 7}});
    WanDouLiHeModel::getInstance()->setData({});

    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
}

void BoardTest::TearDown() {
    board = nullptr;
    scene = nullptr;
    AppFixture::TearDown();
}

// Turns one token into the text of a level cell. Letters a to f are kinds 200 to 205 and a number
// after them is the status, so "c" gives "202" and "c2" gives "202-2". The special tokens are
// matched whole first, because the arithmetic would turn "g" into 206, a kind without a row.
std::string BoardTest::cellText(const std::string& token) {
    if (token == ".") return "0";
    if (token == "S") return "10000-7";
    if (token == "s") return std::to_string(kSilverKind);
    if (token == "k") return std::to_string(kCollectableKind);
    if (token == "g") return std::to_string(kGiftBoxKind);
    const std::string kind = std::to_string(200 + (token[0] - 'a'));
    return token.size() > 1 ? kind + "-" + token.substr(1) : kind;
}

void BoardTest::start(const std::vector<std::string>& lines) {
    std::string grid;
    for (const std::string& line : lines) {
        std::istringstream tokens(line);
        std::string token;
        while (tokens >> token) grid += (grid.empty() ? "" : "|") + cellText(token);
    }
    CheckPointInitData::getInstance()->setData({{kLevel, grid}});
    board = GameLayer::create();
    // A failed ASSERT leaves start but not the test that called it, so later lines there would
    // still run with a null board.
    ASSERT_NE(board, nullptr);
    // The board gets the addresses of the fixture's own cells and menu before startGame. A test
    // can therefore go on changing holes, rails or vines while the level runs.
    board->setBoardCells(&cells);
    board->setMenuLayer(&menu);
    scene->addChild(board);
    board->startGame(kLevel);
}

std::string BoardTest::queuedMask() const {
    std::string text;
    for (int line = 0; line < 9; ++line) {
        for (int row = 0; row < 9; ++row) {
            const CubeSprite* cube = board->getCubeWithLineRow(line, row);
            // A dot stands both for a cube that stays and for a cell without a cube, so the mask
            // does not tell them apart.
            text += cube && cube->isWillRemoveLater() ? 'x' : '.';
        }
        text += '\n';
    }
    return text;
}

std::vector<std::pair<int, int>> BoardTest::queuedCells() const {
    std::vector<std::pair<int, int>> out;
    // Keeps the order of the removal queue, which the mask loses.
    for (const CubeSprite* cube : board->getRemoveVec()) out.push_back({cube->getLineNum(), cube->getRowNum()});
    return out;
}

std::string mask(const std::vector<std::string>& lines) {
    std::string text;
    // Ends each line with a newline, as queuedMask does, so the two texts can be compared
    // directly.
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

std::vector<std::string> playedEffects() {
    std::vector<std::string> out;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->calls()) {
        // Effects come in the order they were played, repeats included, and other audio calls are
        // left out.
        if (call.op == "playEffect") out.push_back(call.path);
    }
    return out;
}

std::vector<std::string> quietBoardWith(const std::map<std::pair<int, int>, std::string>& tokens) {
    std::vector<std::string> lines;
    for (int line = 0; line < 9; ++line) {
        std::string text;
        for (int row = 0; row < 9; ++row) {
            auto it = tokens.find({line, row});
            // Kinds run c, d, e, f along lines and rows: (0, 0) is c, and (0, 1) and (1, 0) are
            // both d. Cells side by side always differ, so the filler holds no match, and a and b
            // stay free for the test's own tokens. A token that uses c to f can still match the
            // filler around it.
            const std::string token = it != tokens.end() ? it->second : std::string(1, char('c' + (line + row) % 4));
            text += (row ? " " : "") + token;
        }
        lines.push_back(text);
    }
    return lines;
}
