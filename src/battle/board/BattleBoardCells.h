/*
 * Joins four narrow interfaces in one object, so that each part of the board can depend on just
 * the questions it asks while a single adapter serves them all. Calls go to the shared map and
 * portal handlers or to the buff layer given at construction. The object keeps no cell data of its
 * own, so its answers follow the current state of those three.
 */
#pragma once

#include "battle/GameMapHandler.h"
#include "battle/board/BoardCells.h"
#include "battle/board/CellHits.h"
#include "battle/board/FallCells.h"
#include "battle/board/ItemCells.h"

class GameBuffLayer;

// The cells of a running battle as the board asks about them: the map and portal facades and the
// battle's buff layer (which may be absent: a level without buffs).
class BattleBoardCells : public BoardCells, public FallCells, public CellHits, public ItemCells {
public:
    // Null is allowed and stands for a level without buffs. The layer is fixed for the life of the
    // object, as there is no setter.
    explicit BattleBoardCells(GameBuffLayer* buffs) : buffs_(buffs) {}

    // --- BoardCells
    bool isCubeBlockExist(int line, int row) const override;
    engine::Vec2 getPosWithLineRow(int line, int row) const override;
    int getLowestLineNumWithRow(int row) const override;
    bool isRailBetweenTwoCube(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) const override;
    // Covers only the map's side of a swap; isBuffSwapAllowed gives the buffs' side, and neither
    // calls the other.
    bool isTwoCubeCanSwap(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) const override;
    bool isNoMoveBlockHere(int line, int row) const override;
    // The cell is an output, written only when the result is true.
    bool findBlockAbovePoint(const engine::Vec2& point, CUBELINEROWDATA& cell) const override;
    void restoreMapStatus() override;
    void resetMapStatus() override;
    bool isManTengHere(int line, int row) const override;
    bool isDismissRestrictBuffExist(int line, int row) const override;
    bool isNoMoveBuffExist(int line, int row) const override;
    bool isBuffSwapAllowed(CubeSprite* a, CubeSprite* b) const override;
    bool isAnyBuffInAction() const override;
    bool findBuffAtPoint(const engine::Vec2& point, CUBELINEROWDATA& cell) const override;
    void restoreBuffStatus() override;
    void resetBuffStatus() override;
    std::vector<CUBELINEROWDATA> getAllFirstUpCSM() const override;
    CUBELINEROWDATA getTopCSMWithLineRow(int line, int row) const override;
    CUBELINEROWDATA getBottomCSMWithLineRow(int line, int row) const override;

    // --- FallCells
    bool isBlockCanMove(int line, int row) const override;
    // The three neighbour lookups return {-1, -1} when there is no block to move to.
    CUBELINEROWDATA getNextDownCell(int line, int row, bool ignoreRails) const override;
    CUBELINEROWDATA getNextLeftCell(int line, int row) const override;
    CUBELINEROWDATA getNextRightCell(int line, int row) const override;
    bool isRailBetweenDownCube(int line, int row) const override;
    // Falling cubes go in at the top portal and come out at the bottom one, so the exit is the
    // bottom lookup and the entrance the top one. Sharing these lookups keeps both interfaces in
    // agreement.
    CUBELINEROWDATA getPortalExitOf(int line, int row) const override { return getBottomCSMWithLineRow(line, row); }
    CUBELINEROWDATA getPortalEntranceOf(int line, int row) const override { return getTopCSMWithLineRow(line, row); }

    // --- CellHits
    int getIceScore(int line, int row) const override;
    void hitMapCells(CubeSprite* removed) override;
    void hitBuffCells(CubeSprite* removed) override;
    void allBuffChange(bool venomCleared, const std::vector<CUBELINEROWDATA>& freeCells) override;
    void DuYeDivideTo(CubeBuff* venom, const CUBELINEROWDATA& cell) override;
    void MaoQiuDivideTo(CubeBuff* furball, const CUBELINEROWDATA& cell) override;
    void MaoQiuJumpTo(CubeBuff* furball, const CUBELINEROWDATA& cell) override;

    // --- ItemCells
    CubeBuff* getCubeBuff(int line, int row) const override;
    // Hands out the map's own block pointer, unlike findBlockAbovePoint, which gives only
    // coordinates.
    CubeBlock* getBlockAbove(int line, int row) const override { return map()->getBlockAbove(line, row); }
    void allHeiSeMaoQiuChange() override;

private:
    // Fetched anew for each call rather than stored, so no pointer to the handler is kept here.
    static GameMapHandler* map() { return GameMapHandler::getInstance(); }
    // Not owned: nothing here deletes it, so the layer must outlive this object.
    GameBuffLayer* buffs_;
};
