#pragma once

#include <vector>

#include "base/CubeLineRowData.h"
#include "base/Singleton.h"
#include "engine/core/Geometry.h"

class CubeBuff;
class CubeSprite;
class GameBuffLayer;

// The board's one way to the buffs of the running battle. It holds only a reference to the buff
// layer the battle scene hands it; nothing may call it between battles. Without a layer every
// question answers as if no position held a buff, and every order does nothing.
class GameBuffHandler : public Singleton<GameBuffHandler> {
public:
    void setBuffLayers(GameBuffLayer* layer) { layer_ = layer; }
    GameBuffLayer* getBuffLayer() const { return layer_; }

    // --- questions, all about visible buffs
    bool isCubebuffExist(int line, int row) const;
    bool isNextDownBuffExist(int line, int row) const { return isCubebuffExist(line + 1, row); }
    bool isNextLeftBuffExist(int line, int row) const { return isCubebuffExist(line + 1, row - 1); }
    bool isNoMoveBuffExist(int line, int row) const;
    bool isDismissRestrictBuffExist(int line, int row) const;
    bool isManTengHere(int line, int row) const;
    CubeBuff* getCubeBuff(int line, int row) const;
    bool isTwoCubeCanSwap(CubeSprite* a, CubeSprite* b) const;
    bool isAnyBuffInAction() const;
    CubeBuff* isBuffContainsPoint(const engine::Vec2& point) const;

    // --- orders
    void blocksplashed(CubeSprite* cube) const;
    void allBuffChange(bool venomCleared, const std::vector<CUBELINEROWDATA>& freeCells) const;
    void allHeiSeMaoQiuChange() const;
    void DuYeDivideTo(CubeBuff* source, const CUBELINEROWDATA& cell) const;
    void MaoQiuDivideTo(CubeBuff* source, const CUBELINEROWDATA& cell) const;
    void MaoQiuJumpTo(CubeBuff* source, const CUBELINEROWDATA& cell) const;
    void restoreStatus() const;
    void resetStatus() const;

private:
    friend class Singleton<GameBuffHandler>;
    GameBuffHandler() = default;

    GameBuffLayer* layer_ = nullptr;
};
