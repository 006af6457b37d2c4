/*
 * Checks how the board answers the notifications that buffs post: it picks a neighbour for a
 * spreading, dividing or jumping buff, removes a cube whose cell was taken, and turns cubes yellow
 * for a nest. A test starts a board, puts a recording object in place of its cells, posts a key
 * with a buff as sender, and reads the recorded moves or the cubes themselves. Moves are read
 * straight after the post, while a nest's throws need time to land.
 */
#include <set>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/ToolFunc.h"
#include "battle/CubeSprite.h"
#include "battle/GameEffectLayer.h"
#include "battle/board/CellHits.h"
#include "battle/buff/CubeBuff.h"
#include "engine/core/Scene.h"

namespace {

// The board's cells that also record the buff moves the board asks for.
class BuffMoveCells : public FakeBoardCells, public CellHits {
public:
    // One request as the board made it: which call, for which buff, and to which cell. A cell of
    // (-1, -1) is kept as it came, since it stands for no target.
    struct Move {
        std::string what;
        CubeBuff* buff;
        CUBELINEROWDATA cell;
    };

    // The calls from here to allBuffChange do nothing, so the record holds buff moves only.
    int getIceScore(int, int) const override { return 0; }
    void hitMapCells(CubeSprite*) override {}
    void hitBuffCells(CubeSprite*) override {}
    void allBuffChange(bool, const std::vector<CUBELINEROWDATA>&) override {}
    void DuYeDivideTo(CubeBuff* venom, const CUBELINEROWDATA& cell) override { moves.push_back({"spread", venom, cell}); }
    void MaoQiuDivideTo(CubeBuff* furball, const CUBELINEROWDATA& cell) override {
        moves.push_back({"divide", furball, cell});
    }
    void MaoQiuJumpTo(CubeBuff* furball, const CUBELINEROWDATA& cell) override { moves.push_back({"jump", furball, cell}); }

    std::vector<Move> moves;
};

using Cell = std::pair<int, int>;

}  // namespace

class GameLayerBuffs : public BoardTest {
protected:
    // The board over cells that record the buff moves (the same geometry as the fixture's cells).
    void startWith(const std::map<Cell, std::string>& tokens) {
        start(quietBoardWith(tokens));
        // The board starts on the fixture's own cells and changes over afterwards. Holds, pins and
        // vines must therefore be set in buffCells; those set in cells have no effect once this is
        // done.
        board->setBoardCells(&buffCells);
        board->setCellHits(&buffCells);
    }
    // The buff needs its line and row, by which the board finds the neighbours or the taken cube,
    // and a position, from which the throws start. It becomes a child of the scene, not of the
    // board, so removing the board leaves it there.
    CubeBuff* buffAt(int line, int row) {
        CubeBuff* buff = CubeBuff::create(1.f);
        buff->setLineRow(line, row);
        buff->setPosition(pointOf(line, row));
        scene->addChild(buff);
        return buff;
    }
    void post(CubeBuff* buff, const char* key) { NotificationCenterExtra::getInstance()->postNotification(buff, key); }
    std::vector<Cell> yellowCells() const {
        std::vector<Cell> out;
        for (CubeSprite* cube : board->getCubeVec()) {
            // Kind 200 is the a cube, which a quiet board lacks, so whatever is found here was
            // turned yellow during the test. The order is that of the cube list.
            if (cube->getCubeKind() == 200) out.push_back({cube->getLineNum(), cube->getRowNum()});
        }
        return out;
    }

    BuffMoveCells buffCells;
};

// Around (4, 4): left (4, 3), right (4, 5), up (3, 4), down (5, 4).
TEST_F(GameLayerBuffs, NeighbourChoicePrefersNormalThenSpecialThenSuperCubes) {
    // The neighbours fall into three groups, tried in turn: normal, special, super. In the first
    // case (5, 4) wins as the only normal cube, although two specials and a super cube are there
    // as well.
    struct Case {
        const char* name;
        std::map<Cell, std::string> tokens;
        std::set<Cell> held, pinned, vines;
        Cell buff;
        Cell expected;  // (-1, -1): none
    };
    const std::vector<Case> cases = {
        {"normal before special", {{{4, 3}, "c2"}, {{4, 5}, "S"}, {{3, 4}, "d3"}, {{5, 4}, "e"}}, {}, {}, {}, {4, 4},
         {5, 4}},
        {"special before super", {{{4, 3}, "S"}, {{4, 5}, "c4"}, {{3, 4}, "S"}, {{5, 4}, "k"}}, {}, {}, {}, {4, 4},
         {4, 5}},
        {"super when nothing else", {{{4, 3}, "s"}, {{4, 5}, "k"}, {{3, 4}, "S"}, {{5, 4}, "s"}}, {}, {}, {}, {4, 4},
         {3, 4}},
        {"held, pinned, vine and collectable give none", {{{5, 4}, "k"}}, {{4, 3}}, {{4, 5}}, {{3, 4}}, {4, 4},
         {-1, -1}},
        {"a corner looks only on the board", {{{0, 1}, "S"}, {{1, 0}, "c"}}, {}, {}, {}, {0, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning whole sets also wipes what the previous case had left in them.
        buffCells.held = c.held;
        buffCells.restricting = c.pinned;
        buffCells.vines = c.vines;
        startWith(c.tokens);
        CubeSprite* chosen = board->getCanDivideCube(c.buff.first, c.buff.second);
        if (c.expected.first < 0) {
            EXPECT_EQ(chosen, nullptr);
        } else {
            ASSERT_NE(chosen, nullptr);
            EXPECT_EQ(Cell(chosen->getLineNum(), chosen->getRowNum()), c.expected);
        }
        board->removeFromParent();
    }
}

TEST_F(GameLayerBuffs, NeighbourChoiceDrawsAmongTheBestGroup) {
    startWith({{{3, 4}, "S"}, {{5, 4}, "c2"}});
    std::set<Cell> seen;
    // Both side neighbours are normal and must turn up, while the super and the line cube must
    // never do so. Were the two equally likely, a hundred draws would miss one of them with a
    // chance of about 1 in 2^99.
    for (int i = 0; i < 100; ++i) {
        CubeSprite* chosen = board->getCanDivideCube(4, 4);
        ASSERT_NE(chosen, nullptr);
        seen.insert({chosen->getLineNum(), chosen->getRowNum()});
    }
    EXPECT_EQ(seen, (std::set<Cell>{{4, 3}, {4, 5}}));
}

// Only the left neighbour (4, 3) fits, or none.
TEST_F(GameLayerBuffs, BuffMovesGoToTheChosenNeighbour) {
    struct Case {
        const char* key;
        bool neighbourFits;
        const char* expected;  // "" no move
        CUBELINEROWDATA cell;
    };
    // Without a fitting neighbour the three keys differ: a divide is still passed on, with the
    // cell (-1, -1), while spread and jump ask for nothing.
    const Case cases[] = {
        {ObserverName::ONBUFF_DUYE_DIVIDE_2, true, "spread", {4, 3}},
        {ObserverName::ONBUFF_DUYE_DIVIDE_2, false, "", {}},
        {ObserverName::ONBUFF_MAOQIU_DIVIDE, true, "divide", {4, 3}},
        {ObserverName::ONBUFF_MAOQIU_DIVIDE, false, "divide", {-1, -1}},
        {ObserverName::ONBUFF_MAOQIU_JUMP, true, "jump", {4, 3}},
        {ObserverName::ONBUFF_MAOQIU_JUMP, false, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.neighbourFits ? " with" : " without"));
        buffCells.moves.clear();
        // A silver or a collectable cube never fits, so these fill the other three sides and leave
        // (4, 3) as the only possible choice.
        startWith({{{4, 3}, c.neighbourFits ? "c" : "s"}, {{4, 5}, "k"}, {{3, 4}, "s"}, {{5, 4}, "k"}});
        CubeBuff* buff = buffAt(4, 4);
        post(buff, c.key);
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(buffCells.moves.empty());
        } else {
            // Exactly one move also means that no board of an earlier case is still answering the
            // notification.
            ASSERT_EQ(buffCells.moves.size(), 1u);
            EXPECT_EQ(buffCells.moves[0].what, c.expected);
            EXPECT_EQ(buffCells.moves[0].buff, buff);
            EXPECT_EQ(buffCells.moves[0].cell, c.cell);
        }
        board->removeFromParent();
        buff->removeFromParent();
    }
}

TEST_F(GameLayerBuffs, VenomThatTookACellRemovesItsCube) {
    startWith({});
    CubeSprite* taken = at(4, 4);
    // The extra reference keeps the cube alive after the board drops it, so that its parent can
    // still be checked; the release at the end gives it back.
    taken->retain();
    const std::size_t before = board->getCubeVec().size();
    post(buffAt(4, 4), ObserverName::ONBUFF_DUYE_ADDED);
    EXPECT_EQ(at(4, 4), nullptr);
    EXPECT_EQ(board->getCubeVec().size(), before - 1);
    EXPECT_EQ(taken->getParent(), nullptr);
    taken->release();
}

TEST_F(GameLayerBuffs, NestTurnsFourFittingCubesYellow) {
    // Five cubes fit; a super, a silver, a collectable, a held cube and the pinned rest do not.
    const std::set<Cell> fitting = {{0, 0}, {2, 2}, {4, 4}, {6, 6}, {8, 8}};
    const std::map<Cell, std::string> tokens = {{{1, 1}, "S"}, {{1, 3}, "s"}, {{1, 5}, "k"}};
    for (int line = 0; line < 9; ++line) {
        for (int row = 0; row < 9; ++row) {
            const Cell cell{line, row};
            // Pins every cell except the five that fit, the three special tokens and (1, 7). Those
            // last four stay unpinned, so that each is refused for its own reason.
            if (!fitting.count(cell) && !tokens.count(cell) && cell != Cell{1, 7}) buffCells.restricting.insert(cell);
        }
    }
    buffCells.held = {{1, 7}};
    startWith(tokens);
    // The effects layer draws each throw: a yellow cube leaving the nest.
    GameEffectLayer* effects = GameEffectLayer::create();
    board->getParent()->addChild(effects);
    board->setEffectLayer(effects);
    CubeBuff* nest = buffAt(0, 8);

    post(nest, ObserverName::ONBUFF_JIWO_DIVIDETO_OTHER);
    // The throws are read before any time passes, while each still stands at its starting point.
    std::vector<engine::Vec2> throwsFrom;
    for (engine::Node* thrown : effects->getChildren()) throwsFrom.push_back(thrown->getPosition());
    stepSeconds(0.4f);
    // The cubes keep their colour while the throws are in the air: none has changed after 0.4
    // seconds, all four have by 0.6.
    EXPECT_TRUE(yellowCells().empty());
    stepSeconds(0.2f);

    const std::vector<Cell> yellow = yellowCells();
    // Five cubes fit but a nest throws at four at most. Which four is left open, so the test only
    // asks that each is one of the five.
    ASSERT_EQ(yellow.size(), 4u);
    for (const Cell& cell : yellow) EXPECT_TRUE(fitting.count(cell)) << cell.first << "," << cell.second;
    EXPECT_EQ(throwsFrom, std::vector<engine::Vec2>(4, ToolFunc::getNodeWorldPos(nest)));
    // The nest is raised one step above the cubes.
    EXPECT_EQ(nest->getLocalZOrder(), at(0, 0)->getLocalZOrder() + 1);
}

TEST_F(GameLayerBuffs, NestWithFewerFittingCubesThrowsAtAllOfThem) {
    for (int line = 0; line < 9; ++line) {
        for (int row = 0; row < 9; ++row) {
            if (Cell{line, row} != Cell{3, 3} && Cell{line, row} != Cell{5, 6}) buffCells.restricting.insert({line, row});
        }
    }
    startWith({});
    post(buffAt(0, 0), ObserverName::ONBUFF_JIWO_DIVIDETO_OTHER);
    stepSeconds(0.6f);
    // With two fitting cubes there are two changes, and neither is padded out with a pinned one.
    // The expected order, line by line, is that of the cube list.
    EXPECT_EQ(yellowCells(), (std::vector<Cell>{{3, 3}, {5, 6}}));
}
