#pragma once

#include <vector>

#include "app/BasicNode.h"
#include "battle/BoardTypes.h"
#include "battle/BusyFlag.h"

namespace engine {
class Sprite;
}

// One cell's stack of map items (ice, rails, blockers), bottom first. The cell layer's stacks
// carry the cell background; the ice layers use the same class without it.
class CubeBlock : public BasicNode {
public:
    static CubeBlock* create(float scale, bool withBackground);
    bool init(float scale, bool withBackground);

    void addItemBlock(int id, int param);

    void setLineRow(int line, int row);
    int getLineNum() const { return line_; }
    int getRowNum() const { return row_; }
    bool isLineRowHere(int line, int row) const { return line_ == line && row_ == row; }
    int getBlockType() const { return topType_; }
    int getBlockId() const;
    int getScore() const;
    const std::vector<ITEMSTR>& getItems() const { return items_; }
    engine::Sprite* getBackground() const { return background_; }
    const std::vector<BORDERSIDE>& getBorderSides() const { return borderSides_; }

    // Whether a falling cube may enter this cell.
    bool isBlockCanMoveTo(GOTOFROM from) const;
    bool containsRailWithDirec(RAILDIRECTION side) const;
    bool isVecAllRail() const;
    bool allCanMoveButFirstWithOutRail() const;

    // One hit: the top item breaks, and a pass-through item passes the hit on to the item below.
    void runDismissAction();
    void popItem();
    void playDismissSound();

    bool containsPoint(const engine::Vec2& point) const;

    // Undo: take the snapshot, and put the stack back to it.
    void restoreStatus() { snapshot_ = items_; }
    void resetStatus();

    void addBorderWithParam(const BORDERSIDESTR& border);
    void addWanDouDropBg();

    bool isBlockInActionMode() const { return busy_.isOn(); }
    void setActionModeFalse(float) { busy_.end(); }
    void scheduleActionMode(float seconds) { busy_.setFor(seconds); }
    void unscheduleActionMode() { busy_.cancel(); }

    const char* typeName() const override { return "CubeBlock"; }

private:
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
    CubeBlock() : busy_(this) {}
    // The hit item's score floats up; ice is scored by the board instead.
    void showScore(const ITEMSTR& item);
    void addBorderPiece(const char* picture, const engine::Vec2& pos, const engine::Vec2& anchor, float rotation);

    int topType_ = 0;
    std::vector<ITEMSTR> items_;
    std::vector<ITEMSTR> snapshot_;
    BusyFlag busy_;
    int line_ = -1;
    int row_ = -1;
    engine::Sprite* background_ = nullptr;
    std::vector<BORDERSIDE> borderSides_;
};
