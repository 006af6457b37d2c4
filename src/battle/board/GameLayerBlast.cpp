/*
 * Works out which cubes go when special cubes fire, scores them and passes the resulting lists to
 * addCubeToRemoveVec. The blast methods append to a list handed in by reference, which also serves
 * as the record of cubes already hit. checkTwoCats, checkWholeSameCube and checkDiffAdvanceCubes
 * each return false for a pair they do not handle; the last two build a first list and let
 * addAllCubesWithAdvanced extend it until no unfired special cube is left. The flag
 * checkedInAddAllMode, kept on the cube itself, stops a cube from firing twice, even across nested
 * chains. A super cube inside a chain re-enters checkWholeSameCube, which queues its own cubes.
 */
#include <algorithm>

#include "app/SoundPlayer.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/CubeSprite.h"
#include "battle/board/BoardCells.h"
#include "battle/board/BoardRules.h"
#include "battle/board/GameLayer.h"

namespace {

bool contains(const std::vector<CubeSprite*>& list, const CubeSprite* cube) {
    return std::find(list.begin(), list.end(), cube) != list.end();
}

void appendIfAbsent(std::vector<CubeSprite*>& list, CubeSprite* cube) {
    if (!contains(list, cube)) list.push_back(cube);
}

// Relies on the numeric order of the dismiss kinds: whatever ranks above DISMISS_NORMAL counts as
// special.
bool isSpecial(const CubeSprite* cube) { return cube->getCubeKindAfterDismiss() > DISMISS_NORMAL; }

void playSound(const char* name) { SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + name); }

bool isSilverOrCollectable(const CubeSprite* cube) {
    return cube->getCubeType() == CUBETYPE_SILVER || cube->getCubeType() == CUBETYPE_COLLECTABLE;
}

}  // namespace

// --- targets of one special cube

// A normal target scores by the blast's multiplier; special targets score when they fire.
void GameLayer::takeBlastTarget(CubeSprite* target, float multiplier, std::vector<CubeSprite*>& list) {
    // Listed before the kind test, so a special target still reaches the list and can fire in a
    // later round of the chain.
    list.push_back(target);
    if (target->getCubeKindAfterDismiss() != DISMISS_NORMAL) return;
    target->setScore(BoardRules::blastTargetScore(wave_, target->getScore(), multiplier));
    target->setNewScoreTimes(multiplier);
}

// The list check keeps a cube from being taken, and so scored, twice where two blasts cross. Null
// is accepted and gives false, so callers can pass a lookup result straight in.
bool GameLayer::isLineTarget(CubeSprite* cube, const std::vector<CubeSprite*>& list) const {
    return cube && !contains(list, cube) && !cube->isWillRemoveLater() && !isMatchForbidden(cube);
}

// Stricter than a beam: a cube held by a map item is spared by surrounding blasts, while line and
// column blasts still take it.
bool GameLayer::isSurroundTarget(CubeSprite* cube, const std::vector<CubeSprite*>& list) const {
    return isLineTarget(cube, list) && !isHeldByMapItem(cube);
}

std::vector<CUBELINEROWDATA> GameLayer::getYinBiLineRow(int line, int row, bool alongLine) const {
    // These starting values mean that no silver cube was found on that side. They shut out just
    // places below -1 or above kBoardSize.
    std::vector<CUBELINEROWDATA> bounds = {{-1, -1}, {kBoardSize, kBoardSize}};
    bool before = false;
    bool after = false;
    const int dLine = alongLine ? 0 : 1;
    const int dRow = alongLine ? 1 : 0;
    for (int k = 1; k <= kBoardSize && !(before && after); ++k) {
        const CUBELINEROWDATA low{line - dLine * k, row - dRow * k};
        const CUBELINEROWDATA high{line + dLine * k, row + dRow * k};
        // The walk runs past the edges of the board, so the lookup has to cope with such cells and
        // the results are tested for null.
        const CubeSprite* lowCube = getCubeWithLineRow(low.line, low.row);
        const CubeSprite* highCube = getCubeWithLineRow(high.line, high.row);
        if (!before && lowCube && lowCube->getCubeType() == CUBETYPE_SILVER) {
            bounds[0] = low;
            before = true;
        }
        if (!after && highCube && highCube->getCubeType() == CUBETYPE_SILVER) {
            bounds[1] = high;
            after = true;
        }
    }
    return bounds;
}

// A silver cube bounds a line or column blast: it is hit itself, nothing beyond it is.
void GameLayer::addBeamTargets(CubeSprite* cube, bool alongLine, std::vector<CubeSprite*>& list) {
    const int line = cube->getLineNum();
    const int row = cube->getRowNum();
    const std::vector<CUBELINEROWDATA> bounds = getYinBiLineRow(line, row, alongLine);
    auto place = [alongLine](const CUBELINEROWDATA& cell) { return alongLine ? cell.row : cell.line; };
    const std::vector<CUBELINEROWDATA> beam =
        alongLine ? ToolFunc::getAllLinePosInGame(line, row) : ToolFunc::getAllRowPosInGame(line, row);
    for (const CUBELINEROWDATA& cell : beam) {
        const int at = place(cell);
        // Skips the firing cube's own cell and whatever lies beyond the bounds. The comparisons
        // are strict, so a silver cube standing on a bound is still hit: with a low bound of 2,
        // place 2 is taken and place 1 is not.
        if (at == place({line, row}) || at < place(bounds[0]) || at > place(bounds[1])) continue;
        CubeSprite* target = getCubeWithLineRow(cell.line, cell.row);
        if (isLineTarget(target, list)) takeBlastTarget(target, cube->getScoreTimes(), list);
    }
}

void GameLayer::addWholeLineCube(CubeSprite* cube, std::vector<CubeSprite*>& list) {
    if (cube->getCubeKindAfterDismiss() == DISMISS_LINE) addBeamTargets(cube, true, list);
}

void GameLayer::addWholeRowCube(CubeSprite* cube, std::vector<CubeSprite*>& list) {
    if (cube->getCubeKindAfterDismiss() == DISMISS_COLUMN) addBeamTargets(cube, false, list);
}

void GameLayer::addWholeSurroundCube(CubeSprite* cube, std::vector<CubeSprite*>& list) {
    if (cube->getCubeKindAfterDismiss() != DISMISS_WRAP) return;
    for (const CUBELINEROWDATA& cell : ToolFunc::getAllSurroundPosInGame(cube->getLineNum(), cube->getRowNum())) {
        CubeSprite* target = getCubeWithLineRow(cell.line, cell.row);
        if (isSurroundTarget(target, list)) takeBlastTarget(target, cube->getScoreTimes(), list);
    }
}

// Each of the three calls tests the cube's kind itself, so at most one adds targets, and a normal
// or super cube adds none.
void GameLayer::addOwnBlast(CubeSprite* cube, std::vector<CubeSprite*>& list) {
    addWholeLineCube(cube, list);
    addWholeRowCube(cube, list);
    addWholeSurroundCube(cube, list);
}

// One draw among the cubes that fit: a normal cube, free of map items above it and of buffs that
// forbid matching, and of a colour (silver and collectable cubes have none). Null when none fits,
// so a super cube fired by a blast then clears no colour.
CubeSprite* GameLayer::getRandomCubeCanDismiss() {
    std::vector<CubeSprite*> candidates;
    for (CubeSprite* cube : cubeVec_) {
        if (cube->getCubeKindAfterDismiss() == DISMISS_NORMAL && !isHeldByMapItem(cube) && !isMatchForbidden(cube) &&
            !isSilverOrCollectable(cube)) {
            candidates.push_back(cube);
        }
    }
    if (candidates.empty()) return nullptr;
    // The draw is used directly as an index, which is why the empty list has to be ruled out
    // first.
    return candidates[ToolFunc::getRandomNum(static_cast<int>(candidates.size()))];
}

// A super cube hit by a blast clears the colour of a random cube.
void GameLayer::addCatRandom(CubeSprite* cube, std::vector<CubeSprite*>&) {
    if (cube->getCubeKindAfterDismiss() != DISMISS_SUPER) return;
    if (CubeSprite* target = getRandomCubeCanDismiss()) checkWholeSameCube(cube, target);
}

// --- the chain: every special cube reached by a blast fires once

bool GameLayer::isAdvanceCubeContains(const std::vector<CubeSprite*>& list) {
    return std::any_of(list.begin(), list.end(),
                       [](const CubeSprite* cube) { return isSpecial(cube) && !cube->isCheckedInAddAllMode(); });
}

// Fires the input cubes, then whatever special cubes they hit, round by round. If the input is one
// line cube whose beam hits a wrap, round 0 fires the line cube, round 1 fires the wrap, and the
// line cube itself joins the result at the end if no blast hit it.
void GameLayer::addAllCubesWithAdvanced(std::vector<CubeSprite*>& result, const std::vector<CubeSprite*>& input) {
    std::vector<CubeSprite*> working = input;
    // Each round marks at least one more special cube, so the rounds are bounded by the board.
    for (std::size_t round = 0; round <= cubeVec_.size(); ++round) {
        // Iterates over a separate copy, since the blasts append to result and could invalidate
        // iterators into it.
        for (CubeSprite* cube : working) {
            if (cube->isCheckedInAddAllMode()) continue;
            addOwnBlast(cube, result);
            addCatRandom(cube, result);
            cube->setCheckedInAddAllMode(true);
        }
        working = result;
        if (!isAdvanceCubeContains(result)) break;
    }
    // Input cubes come last and only if absent, so a cube hit by another blast is not listed
    // twice.
    for (CubeSprite* cube : input) appendIfAbsent(result, cube);
}

// --- swapped pairs of special cubes

bool GameLayer::checkTwoCats(CubeSprite* a, CubeSprite* b) {
    if (a->getCubeKindAfterDismiss() != DISMISS_SUPER || b->getCubeKindAfterDismiss() != DISMISS_SUPER) return false;
    for (CubeSprite* super : {a, b}) {
        // Marking both supers first lets the loop below skip them, as they are already in the
        // list.
        super->setDismissKind(BLOCKSPLASH_CAT);
        super->setDismissWay(BLOCKSPLASHWAY_MATCH);
    }
    std::vector<CubeSprite*> list = {a, b};
    const float multiplier = a->getScoreTimes() + b->getScoreTimes();
    for (CubeSprite* cube : cubeVec_) {
        if (cube->getDismissKind() == BLOCKSPLASH_CAT || cube->getCubeType() == CUBETYPE_SILVER || isMatchForbidden(cube)) {
            continue;
        }
        cube->setDismissKind(BLOCKSPLASH_CAT_OTHER);
        cube->setDismissWay(BLOCKSPLASHWAY_SUPER);
        // Special cubes are listed here but do not fire: the list goes to removal without passing
        // through addAllCubesWithAdvanced.
        takeBlastTarget(cube, multiplier, list);
    }
    showCatFlyDismiss(a, list);
    addCubeToRemoveVec(list);
    playSound("swap_colorcolor_cleanall.mp3");
    return true;
}

// Takes the cubes that share the other cube's kind. If the other cube is special, the normal ones
// among them first become line or column cubes at random, while those already special keep their
// form.
void GameLayer::superHitsColour(CubeSprite* super, CubeSprite* other, std::vector<CubeSprite*>& list) {
    const bool convert = isSpecial(other);
    if (convert) playSound("sound_swap_colorline.mp3");
    super->setDismissWay(BLOCKSPLASHWAY_MATCH);
    other->setDismissWay(BLOCKSPLASHWAY_MATCH);
    const int kind = other->getCubeKind();
    for (CubeSprite* cube : cubeVec_) {
        if (cube->getCubeKind() != kind || isMatchForbidden(cube)) continue;
        if (convert && cube->getCubeKindAfterDismiss() == DISMISS_NORMAL) {
            // Converting before takeBlastTarget matters: the cube is then no longer normal, so it
            // gets no target score here and fires later in the chain.
            cube->setCubeKindAfterDismiss(ToolFunc::getRandomNum(2) == 1 ? DISMISS_COLUMN : DISMISS_LINE);
        }
        cube->setDismissKind(BLOCKSPLASH_CAT_OTHER);
        cube->setDismissWay(BLOCKSPLASHWAY_SUPER);
        takeBlastTarget(cube, super->getScoreTimes(), list);
    }
}

// Two supers would also pass these tests, with a as the super and b supplying the kind, so
// checkTwoCats has to be tried before this for a swapped pair.
bool GameLayer::checkWholeSameCube(CubeSprite* a, CubeSprite* b) {
    if (a->getCubeKindAfterDismiss() != DISMISS_SUPER && b->getCubeKindAfterDismiss() != DISMISS_SUPER) return false;
    if (isSilverOrCollectable(a) || isSilverOrCollectable(b)) return false;
    CubeSprite* super = a->getCubeKindAfterDismiss() == DISMISS_SUPER ? a : b;
    CubeSprite* other = super == a ? b : a;

    std::vector<CubeSprite*> list;
    superHitsColour(super, other, list);
    // Set before the chain starts; otherwise a blast reaching this super would make it clear
    // another colour and recurse.
    super->setCheckedInAddAllMode(true);
    std::vector<CubeSprite*> result;
    addAllCubesWithAdvanced(result, list);
    showCatFlyDismiss(super, result);
    super->setDismissKind(BLOCKSPLASH_CAT);
    appendIfAbsent(result, super);
    addCubeToRemoveVec(result);
    return true;
}

bool GameLayer::checkDiffAdvanceCubes(CubeSprite* a, CubeSprite* b) {
    if (!isSpecial(a) || !isSpecial(b)) return false;
    a->setDismissWay(BLOCKSPLASHWAY_MATCH);
    b->setDismissWay(BLOCKSPLASHWAY_MATCH);
    const bool wrapA = a->getCubeKindAfterDismiss() == DISMISS_WRAP;
    const bool wrapB = b->getCubeKindAfterDismiss() == DISMISS_WRAP;

    std::vector<CubeSprite*> list;
    if (wrapA && wrapB) {
        addWholeSuperSurroundCube(a, b, list);
    } else {
        // Must run before the two blasts: it turns the wrap into a normal cube, so the wrap does
        // not explode as well. The cubes it returns are left unmarked and fire in the chain.
        if (wrapA || wrapB) list = setExtraLineCubeWithTOrL(a, b);
        addOwnBlast(a, list);
        addOwnBlast(b, list);
        // One cube's beam may already have listed the other, so this list can hold repeats;
        // addAllCubesWithAdvanced drops them from the result.
        list.push_back(a);
        list.push_back(b);
    }
    // Their blasts are already in the list, so the chain must not fire them again.
    a->setCheckedInAddAllMode(true);
    b->setCheckedInAddAllMode(true);
    std::vector<CubeSprite*> result;
    addAllCubesWithAdvanced(result, list);
    addCubeToRemoveVec(result);
    return true;
}

// Two wraps clear the two diamonds of radius 4 around them.
void GameLayer::addWholeSuperSurroundCube(CubeSprite* a, CubeSprite* b, std::vector<CubeSprite*>& list) {
    const float multiplier = a->getScoreTimes() + b->getScoreTimes();
    for (const CubeSprite* centre : {a, b}) {
        for (const CUBELINEROWDATA& cell : ToolFunc::getAllSuperSurroundPosInGame(centre->getLineNum(), centre->getRowNum())) {
            CubeSprite* target = getCubeWithLineRow(cell.line, cell.row);
            // Where the diamonds overlap, the second pass finds the cube already listed and leaves
            // its score alone.
            if (isSurroundTarget(target, list)) takeBlastTarget(target, multiplier, list);
        }
    }
}

// A wrap swapped with a line or column cube fires three parallel lines or columns instead of
// exploding.
std::vector<CubeSprite*> GameLayer::setExtraLineCubeWithTOrL(CubeSprite* a, CubeSprite* b) {
    CubeSprite* wrap = a->getCubeKindAfterDismiss() == DISMISS_WRAP ? a : b;
    CubeSprite* beam = wrap == a ? b : a;
    const DISMISSINDEX form = beam->getCubeKindAfterDismiss();
    // With score times of 0.75 each, the multiplier is 2.5, and a cube scoring 15 gets 37, as the
    // cast below drops the fraction.
    const float multiplier = 1 + wrap->getScoreTimes() + beam->getScoreTimes();
    wrap->setCubeKindAfterDismissDataNotChange(DISMISS_NORMAL);

    std::vector<CubeSprite*> found;
    const CUBELINEROWDATA wrapCell{wrap->getLineNum(), wrap->getRowNum()};
    const CUBELINEROWDATA beamCell{beam->getLineNum(), beam->getRowNum()};
    for (const CUBELINEROWDATA& cell : BoardRules::wrapLineTargetCells(wrapCell, beamCell, form)) {
        CubeSprite* cube = getFirstNormalCubeArround(cell.line, cell.row, form);
        // A cell with no movable cube to stand in for it simply yields no beam, so fewer may be
        // returned than cells were asked for.
        if (!cube) continue;
        cube->setCubeKindAfterDismissDataNotChange(form);
        cube->setScoreTimes(multiplier);
        cube->setScore(static_cast<int>(static_cast<float>(cube->getScore()) * multiplier));
        found.push_back(cube);
    }
    return found;
}

// The cube at the cell when it may move, else the nearest such cube along the line (left before
// right) for a line form or along the column (above before below) for a column form.
CubeSprite* GameLayer::getFirstNormalCubeArround(int line, int row, DISMISSINDEX form) const {
    auto free = [this](int l, int r) -> CubeSprite* {
        CubeSprite* cube = getCubeWithLineRow(l, r);
        return cube && !isHeldByMapItem(cube) && !isPinned(cube) ? cube : nullptr;
    };
    if (CubeSprite* cube = free(line, row)) return cube;
    if (form != DISMISS_LINE && form != DISMISS_COLUMN) return nullptr;
    // From row 4 in a line form the order is 3, 5, 2, 6 and so on; kBoardSize steps are enough to
    // cover the line from any cell on it.
    for (int k = 1; k <= kBoardSize; ++k) {
        CubeSprite* before = form == DISMISS_LINE ? free(line, row - k) : free(line - k, row);
        if (before) return before;
        CubeSprite* after = form == DISMISS_LINE ? free(line, row + k) : free(line + k, row);
        if (after) return after;
    }
    return nullptr;
}
