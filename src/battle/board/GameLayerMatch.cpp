/*
 * Finds runs of equal cubes and queues the cubes they take. dealSingleCube counts outwards from
 * one cube, lets a long enough run turn it into a special, widens the runs by the blasts of
 * specials in them and fills removeVec_. The flag set by setWillRemoveLater goes with that list: a
 * flagged cube is not queued again and no longer counts as a partner in later examinations.
 * Nothing leaves the board here; dealDismissCubes later adds the silver cubes and then works
 * through removeVec_.
 */
#include <algorithm>

#include "base/ToolFunc.h"
#include "battle/CubeSprite.h"
#include "battle/board/BoardCells.h"
#include "battle/board/BoardRules.h"
#include "battle/board/GameLayer.h"
#include "battle/board/GameMenuLayerProtocal.h"
#include "engine/render/ClippingNode.h"

namespace {

// Runs are counted up to four cells away in each direction.
constexpr int kRunReach = 4;

bool contains(const std::vector<CubeSprite*>& list, const CubeSprite* cube) {
    return std::find(list.begin(), list.end(), cube) != list.end();
}

bool isSpecial(const CubeSprite* cube) { return cube->getCubeKindAfterDismiss() > DISMISS_NORMAL; }

// addAllSilverBeforDismiss looks for this mark, and dealDismissCubes sets the cubes on the board
// back to the default after the wave.
void markMatched(const std::vector<CubeSprite*>& cubes) {
    for (CubeSprite* cube : cubes) cube->setDismissWay(BLOCKSPLASHWAY_MATCH);
}

}  // namespace

// --- the cell rules a run or a blast looks at

bool GameLayer::isMatchForbidden(const CubeSprite* cube) const {
    // The rule belongs to the cell, so it no longer holds for a cube that has moved off it.
    // Without cells_ nothing is forbidden.
    return cells_ && cells_->isDismissRestrictBuffExist(cube->getLineNum(), cube->getRowNum());
}

bool GameLayer::isHeldByMapItem(const CubeSprite* cube) const {
    return cells_ && cells_->isNoMoveBlockHere(cube->getLineNum(), cube->getRowNum());
}

// A pinned cube can still be part of a run, since isRunPartner asks only isMatchForbidden.
bool GameLayer::isPinned(const CubeSprite* cube) const {
    return cells_ && cells_->isNoMoveBuffExist(cube->getLineNum(), cube->getRowNum());
}

// Kinds alone decide equality; a cube queued by an earlier examination is not counted again.
bool GameLayer::isRunPartner(CubeSprite* examined, int line, int row) const {
    CubeSprite* cube = getCubeWithLineRow(line, row);
    return cube && !cube->isWillRemoveLater() && cube->getCubeKind() == examined->getCubeKind() &&
           !isMatchForbidden(cube);
}

// --- counting

void GameLayer::checkSingleCubeArround(CubeSprite* cube, int& horizontal, int& vertical,
                                       std::vector<CubeSprite*>& horizontalCubes,
                                       std::vector<CubeSprite*>& verticalCubes) {
    // Both counts stay at the caller's 1, so no run is found.
    if (isMatchForbidden(cube)) return;
    // Opposite directions share one counter and one list. With two partners on one side and one on
    // the other, a count that starts at 1 ends at 4 and its list holds 3 cubes.
    struct Direction {
        int dLine;
        int dRow;
        int* count;
        std::vector<CubeSprite*>* cubes;
        bool open;
    } directions[] = {
        {0, -1, &horizontal, &horizontalCubes, true},
        {0, 1, &horizontal, &horizontalCubes, true},
        {-1, 0, &vertical, &verticalCubes, true},
        {1, 0, &vertical, &verticalCubes, true},
    };
    for (int k = 1; k <= kRunReach; ++k) {
        bool anyOpen = false;
        for (Direction& direction : directions) {
            if (!direction.open) continue;
            const int line = cube->getLineNum() + direction.dLine * k;
            const int row = cube->getRowNum() + direction.dRow * k;
            if (isRunPartner(cube, line, row)) {
                ++*direction.count;
                direction.cubes->push_back(getCubeWithLineRow(line, row));
                anyOpen = true;
            } else {
                // A direction stays closed once a cell fails, so an equal cube beyond a gap is not
                // counted.
                direction.open = false;
            }
        }
        if (!anyOpen) return;
    }
}

// --- examining one cube

bool GameLayer::dealSingleCube(CubeSprite* cube) {
    const int type = cube->getCubeType();
    if (type == CUBETYPE_SILVER || type == CUBETYPE_COLLECTABLE || type == CUBETYPE_SUPER) return false;

    // The counts include the cube itself but the lists do not: a run of three gives a count of 3
    // and a list of 2. That is why the tests below ask for more than 2 in one place and at least 2
    // in the other.
    int horizontal = 1;
    int vertical = 1;
    std::vector<CubeSprite*> horizontalCubes;
    std::vector<CubeSprite*> verticalCubes;
    checkSingleCubeArround(cube, horizontal, vertical, horizontalCubes, verticalCubes);
    // Marked before addOwnBlast is handed horizontalCubes, so just the cubes counted in a run get
    // the mark here.
    if (horizontal > 2) markMatched(horizontalCubes);
    if (vertical > 2) markMatched(verticalCubes);
    // A special cube in a run also fires its own blast with the run.
    if (horizontal > 2 || vertical > 2) addOwnBlast(cube, horizontalCubes);

    // Read before the cube can change form, so the copy made below shows the kind that was
    // matched.
    const int kind = cube->getCubeKind();
    setCubeKindAfterDismiss(cube, horizontal, vertical);

    bool queued = false;
    for (const std::vector<CubeSprite*>* run : {&horizontalCubes, &verticalCubes}) {
        // A direction with a single partner is no run, even when the other direction has one.
        if (run->size() < 2) continue;
        std::vector<CubeSprite*> result;
        addAllCubesWithAdvanced(result, *run);
        addCubeToRemoveVec(result);
        queued = true;
    }
    if (!queued) {
        // showCatFlyDismiss may have set this offset; left standing, playBlastPicture would add it
        // to the delay of later blasts.
        blastDelayOffset_ = 0;
        return false;
    }

    if (cube->getCubeKindAfterDismiss() == DISMISS_NORMAL) {
        // A special cube that sat in a run goes as the special it was, and fires.
        if (!contains(removeVec_, cube)) removeVec_.push_back(cube);
        cube->setWillRemoveLater(true);
        // Takes back the plain form that setCubeKindAfterDismiss gave a special; showDismissEffect
        // reads the form to choose the blast picture.
        cube->reSetCubeKindAfterDismissWithLast();
        cube->setDismissWay(BLOCKSPLASHWAY_MATCH);
    } else {
        queueCopyInPlace(cube, kind);
    }
    blastDelayOffset_ = 0;
    return true;
}

// The new special stays; a plain copy plays the ordinary removal where it was made.
void GameLayer::queueCopyInPlace(CubeSprite* cube, int kind) {
    // The copy goes into removeVec_ but not into cubeVec_, so the cell still belongs to the new
    // special.
    CubeSprite* copy = CubeSprite::create(cubeScale_);
    if (!copy) return;
    copy->setCubeData(kind, DISMISS_NORMAL);
    copy->setLineAndRow(cube->getLineNum(), cube->getRowNum());
    copy->setPosition(cube->getPosition());
    copy->setCubeOriPos(cube->getCubeOriPos());
    clipper_->addChild(copy);
    // The copy brings no score of its own, since making the special is paid for in
    // payCreationScore.
    copy->setScore(0);
    removeVec_.push_back(copy);
    copy->setWillRemoveLater(true);
    // The special itself is not in removeVec_, so its copy carries the mark that clears silver
    // cubes beside this cell.
    copy->setDismissWay(BLOCKSPLASHWAY_MATCH);
}

void GameLayer::setCubeKindAfterDismiss(CubeSprite* cube, int horizontal, int vertical) {
    if (horizontal < 3 && vertical < 3) return;
    if (isSpecial(cube)) {
        // Back to its special form before removal (dealSingleCube), so its data stays.
        cube->setCubeKindAfterDismissDataNotChange(DISMISS_NORMAL);
        // A special in a run is not turned into another form, however long the run, and earns no
        // creation score.
        return;
    }
    const int form = BoardRules::specialFormForRuns(horizontal, vertical);
    // The cube stays plain, and dealSingleCube then queues the cube itself instead of a copy.
    if (form == BoardRules::kFormUnchanged) return;
    if (cube->setCubeKindAfterDismiss(static_cast<DISMISSINDEX>(form))) payCreationScore(cube);
}

void GameLayer::payCreationScore(CubeSprite* cube) {
    const int score = BoardRules::creationScore(wave_, cube->getScoreBeforeStatusChange(), cube->getExtraScore());
    // The cube holds this amount only while it is shown; the reset at the end keeps it out of the
    // cube's later removal score.
    cube->setScore(score);
    cube->showScore();
    if (menu_) menu_->addScore(score);
    cube->resetScore();
}

// --- queuing

void GameLayer::addCubeToRemoveVec(const std::vector<CubeSprite*>& cubes) {
    for (CubeSprite* cube : cubes) {
        // The flag is set as soon as a cube is queued, so a cube hit by several runs or blasts, or
        // listed twice, is queued once.
        if (cube->isWillRemoveLater()) continue;
        removeVec_.push_back(cube);
        cube->setWillRemoveLater(true);
    }
}

// A matched cube (or a cube of a swapped combination) clears the silver cubes beside it; a cube
// hit by a blast does not.
void GameLayer::addAllSilverBeforDismiss() {
    // A copy is walked because addCubeToRemoveVec lengthens removeVec_ inside the loop. Silver
    // cubes added here are not visited, so silver does not spread to more silver.
    const std::vector<CubeSprite*> matched = removeVec_;
    for (CubeSprite* cube : matched) {
        const int type = cube->getCubeType();
        if (type == CUBETYPE_SUPER || type == CUBETYPE_SILVER || cube->getDismissWay() != BLOCKSPLASHWAY_MATCH) continue;
        for (const CUBELINEROWDATA& cell : ToolFunc::getFourCubeAround(cube->getLineNum(), cube->getRowNum())) {
            CubeSprite* neighbour = getCubeWithLineRow(cell.line, cell.row);
            if (neighbour && neighbour->getCubeType() == CUBETYPE_SILVER) addCubeToRemoveVec({neighbour});
        }
    }
}
