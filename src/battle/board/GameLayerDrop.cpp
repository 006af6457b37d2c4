/*
 * Moves cubes into empty cells, fills what is left with new cubes, and takes collectables off the
 * board at exit cells. The falls are worked out first on a DropPlanner built from the fall cells,
 * the spawn cells and the cells cubes stand on. Each moved or new cube then gets its end cell at
 * once, while its steps are still to be played, so a lookup by line and row sees the settled
 * board. Cubes that changed cells collect in movedVec_, which updateGameLogic examines for new
 * runs.
 */
#include <algorithm>

#include "battle/CubeSprite.h"
#include "battle/GameEffectLayer.h"
#include "battle/board/DropPlanner.h"
#include "battle/board/FallCells.h"
#include "battle/board/GameLayer.h"
#include "battle/board/NewCubeKind.h"
#include "engine/render/ClippingNode.h"

namespace {

bool contains(const std::vector<CubeSprite*>& list, const CubeSprite* cube) {
    return std::find(list.begin(), list.end(), cube) != list.end();
}

bool isOnCell(const CUBELINEROWDATA& cell, const CubeSprite* cube) {
    return cell.line == cube->getLineNum() && cell.row == cube->getRowNum();
}

}  // namespace

void GameLayer::restoreTopBlocksForDropCubes() {
    topBlocks_.clear();
    if (!fallCells_) return;
    for (const CUBELINEROWDATA& cell : DropPlanner(*fallCells_).findSpawnCells()) topBlocks_.push_back({cell.line, cell.row});
}

// Needs fallCells_, so both callers test it first. The planner is a snapshot: cubes added to or
// taken from cubeVec_ later do not reach it.
DropPlanner GameLayer::plannerForBoard() const {
    DropPlanner planner(*fallCells_);
    std::vector<CUBELINEROWDATA> spawns;
    for (const TOPBLOCKDATA& top : topBlocks_) spawns.push_back({top.line, top.row});
    planner.setSpawnCells(std::move(spawns));
    for (const CubeSprite* cube : cubeVec_) planner.setOccupied(cube->getLineNum(), cube->getRowNum(), true);
    return planner;
}

FallMove GameLayer::getNextPosInfoWithLineRow(int line, int row) const {
    if (!fallCells_) return {};
    return plannerForBoard().nextMove(line, row);
}

// A collectable that is due comes before the drop chances.
std::vector<int> GameLayer::getCubeKindWithDropData(int row) {
    // The value -1 stands for no collectable due, and only then is the row's drop chance used.
    const int collectable = checkIfWanDouShouldAdded();
    if (collectable != -1) return {collectable, 1};
    return NewCubeKind::fromDropChances(level_, row);
}

int GameLayer::checkIfWanDouShouldAdded() { return collectables_.takeIfDue(movesMade_); }

void GameLayer::dropNewCubes(bool delayed) {
    if (!fallCells_) return;
    setAllCubeComIndex();
    // The walk from the back of the list below relies on this order.
    sortCubeVec();
    DropPlanner planner = plannerForBoard();
    const auto centreOf = [this](int line, int row) { return getPositionLineRow(line, row); };

    // The bottom-most cube first, so every cube sees the cells the cubes below it left.
    const std::vector<CubeSprite*> cubes = cubeVec_;
    for (auto it = cubes.rbegin(); it != cubes.rend(); ++it) {
        CubeSprite* cube = *it;
        const std::vector<FallMove> path = planner.fall(cube->getLineNum(), cube->getRowNum());
        if (!path.empty()) {
            const CUBELINEROWDATA end = path.back().cell;
            cube->setMoveStep(DropPlanner::stepsOf(path, centreOf));
            // The cube belongs to its end cell from here on, though its picture has not moved yet.
            cube->setLineAndRow(end.line, end.row);
            cube->setCubeOriPos(centreOf(end.line, end.row));
            // Callers run this method twice in a row, so a cube can move in both passes; it is
            // still listed once.
            if (!contains(movedVec_, cube)) movedVec_.push_back(cube);
        }
        cube->beginMove(delayed, fallStartDelay_);
    }

    // New cubes are planned after every old cube has fallen, so they get only the cells that are
    // still empty.
    for (const NewCubePlan& plan : planner.refill()) addNewCube(plan, delayed);

    // The delay is used up by this pass; a second call straight after it starts its moves without
    // one.
    fallStartDelay_ = 0;
    setAllCubeComIndex();
    sortCubeVec();
}

// A new cube waits n cells above its spawn cell, comes down to the line above it and then
// follows its path.
void GameLayer::addNewCube(const NewCubePlan& plan, bool delayed) {
    // The kind is drawn for the row of the spawn cell, even when the path ends in another row.
    const std::vector<int> kind = getCubeKindWithDropData(plan.spawn.row);
    CubeSprite* cube = CubeSprite::create(cubeScale_);
    if (!cube) return;
    cube->setCubeData(kind[0], kind.size() > 1 ? kind[1] : 1);
    const CUBELINEROWDATA end = plan.finalCell();
    clipper_->addChild(cube);
    cubeVec_.push_back(cube);
    cubeIndex_.listChanged();
    movedVec_.push_back(cube);
    cube->setLineAndRow(end.line, end.row);
    cube->setCubeOriPos(getPositionLineRow(end.line, end.row));
    // With a number of 3 the cube starts three scaled cell heights above its spawn cell, and the
    // count in the step below is 1.
    const float raise = static_cast<float>(plan.number) * cellSize_.height * cubeScale_;
    cube->setPosition(getPositionLineRow(plan.spawn.line, plan.spawn.row) + engine::Vec2(0, raise));
    // Added ahead of the path's steps, since the path begins only once the cube is down at the
    // line above its spawn cell.
    cube->addMoveStep({MOVESTEP_DOWN, plan.number - 2, engine::Vec2()});
    cube->setMoveStep(
        DropPlanner::stepsOf(plan.moves, [this](int line, int row) { return getPositionLineRow(line, row); }));
    cube->beginMove(delayed, fallStartDelay_);
}

// The sender is ignored, as the whole board is scanned for collectables on exit cells.
void GameLayer::onCubeDropToBottom(engine::Ref*) { checkWanDouDismiss(); }

// Collectables that reached an exit cell leave the board and score; the next new cube is then
// the next collectable.
void GameLayer::checkWanDouDismiss() {
    // Gathered first, because removing a cube changes cubeVec_, which the loop below is walking.
    std::vector<CubeSprite*> collected;
    for (CubeSprite* cube : cubeVec_) {
        if (cube->getCubeType() != CUBETYPE_COLLECTABLE) continue;
        if (std::any_of(exitCells_.begin(), exitCells_.end(),
                        [cube](const CUBELINEROWDATA& cell) { return isOnCell(cell, cube); })) {
            collected.push_back(cube);
        }
    }
    for (CubeSprite* cube : collected) {
        cube->showScore();
        onBlocksplashed(cube);
        removeCubeFromCubeVec(cube);
        showAddScore(cube->getPosition(), 1);
        const int kind = cube->getCubeKind();
        // Read while the cube still has its parent; the effects layer gets the cube at this
        // position.
        const engine::Vec2 world = worldPosition(cube);
        // Leaving the parent may drop the last reference, so the cube is held until the effect has
        // been started.
        cube->retain();
        cube->removeFromParent();
        if (effectLayer_) {
            cube->setPosition(world);
            effectLayer_->showWanDouDisAction(cube, kind);
        }
        cube->release();
        collectables_.markLeft();
    }
    // A collectable that left earlier and is not yet followed by the next one asks again.
    const bool nextIsWaiting = collectables_.hasJustLeft() && collectables_.getDropped() < collectables_.getTotal();
    if (collected.empty() && !nextIsWaiting) return;
    // The second pass plans afresh from the cells the first one left.
    dropNewCubes(true);
    dropNewCubes(true);
}
