#include <algorithm>
#include <utility>

#include "base/ToolFunc.h"
#include "battle/CubeSprite.h"
#include "battle/GameEffectLayer.h"
#include "battle/board/BoardCells.h"
#include "battle/board/CellHits.h"
#include "battle/board/GameLayer.h"
#include "battle/buff/CubeBuff.h"

// The board's answers to the buffs' end-of-move announcements: where venom spreads, where furballs
// land and which cubes a nest turns yellow.

namespace {

constexpr int kNestThrows = 4;
constexpr float kNestThrowSeconds = 0.5f;

// Buffs take normal cubes first, then line, column and wrap cubes, super cubes last.
int takingRank(const CubeSprite* cube) {
    const int form = cube->getCubeKindAfterDismiss();
    if (form == DISMISS_NORMAL) return 0;
    return form == DISMISS_SUPER ? 2 : 1;
}

CUBELINEROWDATA cellOf(const CubeSprite* cube) { return {cube->getLineNum(), cube->getRowNum()}; }

}  // namespace

// A buff may move onto a collectable-free, silver-free cube that its cell lets move and that no
// buff holds yet.
bool GameLayer::isTakeableByBuff(const CubeSprite* cube) const {
    const int type = cube->getCubeType();
    return type != CUBETYPE_COLLECTABLE && type != CUBETYPE_SILVER && !isHeldByMapItem(cube) && !hasBuff(cube);
}

CubeSprite* GameLayer::getCanDivideCube(int line, int row) const {
    std::vector<CubeSprite*> best;
    int bestRank = 3;
    for (const CUBELINEROWDATA& cell : ToolFunc::getFourCubeAround(line, row)) {
        CubeSprite* cube = getCubeWithLineRow(cell.line, cell.row);
        if (!cube || !isTakeableByBuff(cube)) continue;
        const int rank = takingRank(cube);
        if (rank < bestRank) {
            bestRank = rank;
            best.clear();
        }
        if (rank == bestRank) best.push_back(cube);
    }
    if (best.empty()) return nullptr;
    return best[ToolFunc::getRandomNum(static_cast<int>(best.size()))];
}

void GameLayer::onDuYeDivide(engine::Ref* object) {
    auto* venom = dynamic_cast<CubeBuff*>(object);
    if (!venom || !cellHits_) return;
    if (CubeSprite* target = getCanDivideCube(venom->getLineNum(), venom->getRowNum())) {
        cellHits_->DuYeDivideTo(venom, cellOf(target));
    }
}

// The venom has taken the cell: its cube is gone, without a score.
void GameLayer::onDuYeAdded(engine::Ref* object) {
    auto* venom = dynamic_cast<CubeBuff*>(object);
    if (!venom) return;
    if (CubeSprite* cube = getCubeWithLineRow(venom->getLineNum(), venom->getRowNum())) removeCubeFromBoard(cube);
}

// Without a neighbour to take, the black furball still divides, in place.
void GameLayer::onMaoQiuDivide(engine::Ref* object) {
    auto* furball = dynamic_cast<CubeBuff*>(object);
    if (!furball || !cellHits_) return;
    CubeSprite* target = getCanDivideCube(furball->getLineNum(), furball->getRowNum());
    cellHits_->MaoQiuDivideTo(furball, target ? cellOf(target) : CUBELINEROWDATA{-1, -1});
}

void GameLayer::onMaoQiuJump(engine::Ref* object) {
    auto* furball = dynamic_cast<CubeBuff*>(object);
    if (!furball || !cellHits_) return;
    CubeSprite* target = getCanDivideCube(furball->getLineNum(), furball->getRowNum());
    if (!target) return;
    cellHits_->MaoQiuJumpTo(furball, cellOf(target));
    updateGameLogic();
}

// Up to four different cubes, drawn from those that fit; with fewer, the nest throws at all of
// them.
std::vector<CubeSprite*> GameLayer::drawNestTargets() const {
    std::vector<CubeSprite*> fitting;
    for (CubeSprite* cube : cubeVec_) {
        const int type = cube->getCubeType();
        if (cube->getCubeKindAfterDismiss() == DISMISS_SUPER || type == CUBETYPE_COLLECTABLE ||
            type == CUBETYPE_SILVER || cube->isCubeInActionMode() || isHeldByMapItem(cube) || isPinned(cube)) {
            continue;
        }
        fitting.push_back(cube);
    }
    const int count = std::min<int>(kNestThrows, static_cast<int>(fitting.size()));
    for (int i = 0; i < count; ++i) {
        const int pick = i + ToolFunc::getRandomNum(static_cast<int>(fitting.size()) - i);
        std::swap(fitting[i], fitting[pick]);
    }
    fitting.resize(count);
    return fitting;
}

void GameLayer::onJiWoDivide(engine::Ref* object) {
    auto* nest = dynamic_cast<CubeBuff*>(object);
    if (!nest) return;
    const engine::Vec2 from = ToolFunc::getNodeWorldPos(nest);
    for (CubeSprite* cube : drawNestTargets()) {
        nest->setLocalZOrder(cube->getLocalZOrder() + 1);
        cube->changeToYellowFromJiwoWithDelay(from, kNestThrowSeconds);
        if (effectLayer_) effectLayer_->showJiWoDivide(from, worldPosition(cube), kNestThrowSeconds);
    }
}
