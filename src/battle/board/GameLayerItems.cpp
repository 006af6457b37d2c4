#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/ToolFunc.h"
#include "battle/CubeBlock.h"
#include "battle/CubeSprite.h"
#include "battle/GameEffectLayer.h"
#include "battle/ItemName.h"
#include "battle/board/GameLayer.h"
#include "battle/board/GameMenuLayerProtocal.h"
#include "battle/buff/BuffTypes.h"
#include "battle/buff/CubeBuff.h"
#include "data/WanDouLiHeModel.h"

namespace {

// The falls after a cell item wait this long, so its effect is seen first.
constexpr float kCellItemFallDelay = 0.5f;
const char* const kBoosterKey = "onCubeChangeToAdvanceBuyDaoJu";

bool isPlainNormal(const CubeSprite* cube) {
    return cube->getCubeKindAfterDismiss() == DISMISS_NORMAL && cube->getCubeType() == CUBETYPE_NORMAL;
}

}  // namespace

// --- item mode

// Undo, reshuffle and five more moves act at once; the hammer, the free swap and the magic cube
// wait for a touch.
void GameLayer::onDaoJuModeNotified(engine::Ref*) {
    itemMode_ = menu_ ? menu_->getCurrentUsedDjId() : -1;
    switch (itemMode_) {
        case ITEM_ADD_STEPS: break;
        case ITEM_RESHUFFLE:
            resetAllCubePlace();
            stable_ = false;
            lastActivityTime_ = ToolFunc::getCurrentTime();
            break;
        case ITEM_UNDO: resetStatus(); break;
        default: return;
    }
    announceItemUsed(nullptr);
}

void GameLayer::announceItemUsed(engine::Ref* affected) {
    NotificationCenterExtra::getInstance()->postNotification(affected, ObserverName::ONDAOJU_USED_INGAME);
    if (menu_) menu_->UseBattleItem(true);
    itemMode_ = -1;
}

// A refused item changes nothing and stays chosen.
void GameLayer::daojuUsedInCube(int line, int row, int item) {
    CubeBuff* buff = itemCells_ ? itemCells_->getCubeBuff(line, row) : nullptr;
    CubeSprite* cube = getCubeWithLineRow(line, row);
    engine::Ref* affected = nullptr;
    if (item == ITEM_MAGIC_CUBE) {
        if (buff || !cube || cube->getCubeType() == CUBETYPE_GIFTBOX || cube->getCubeType() == CUBETYPE_COLLECTABLE) return;
        cube->setCubeKindAfterDismiss(ToolFunc::getRandomNum(2) == 1 ? DISMISS_COLUMN : DISMISS_LINE);
        affected = cube;
    } else if (item == ITEM_HAMMER) {
        bool accepted = false;
        affected = hammerCell(buff, cube, line, row, accepted);
        if (!accepted) return;
        stable_ = false;
    } else {
        return;
    }
    announceItemUsed(affected);
    fallAfterCellItem();
}

// The hammer hits the cell's buff when it has one; else its cube with the cube's blast, or the
// map item covering a cell without a cube (or with a collectable, which it never takes).
engine::Ref* GameLayer::hammerCell(CubeBuff* buff, CubeSprite* cube, int line, int row, bool& accepted) {
    accepted = true;
    if (buff) {
        const int type = buff->getBuffType();
        buff->runDismissAction();
        if (type == BUFF_JIWO || type == BUFF_DUYE) return buff;
        itemCells_->allHeiSeMaoQiuChange();
        return cube;
    }
    if (!cube || cube->getCubeType() == CUBETYPE_COLLECTABLE) {
        CubeBlock* block = itemCells_ ? itemCells_->getBlockAbove(line, row) : nullptr;
        if (!block) {
            accepted = false;
            return nullptr;
        }
        block->runDismissAction();
        return block;
    }
    std::vector<CubeSprite*> chain;
    addAllCubesWithAdvanced(chain, {cube});
    addCubeToRemoveVec(chain);
    dealDismissCubes(true);
    return cube;
}

void GameLayer::fallAfterCellItem() {
    fallStartDelay_ = kCellItemFallDelay;
    dropNewCubes(true);
    dropNewCubes(true);
    fallStartDelay_ = 0;
}

// --- the line booster

// Two plain cubes drawn at random become a line (or column) cube and a wrap once the booster's
// flight reaches them.
void GameLayer::onHengShuEffectBuy(engine::Ref*) {
    boosterForms_[0] = ToolFunc::getRandomNum(2) == 1 ? DISMISS_COLUMN : DISMISS_LINE;
    boosterForms_[1] = DISMISS_WRAP;
    std::vector<CubeSprite*> candidates;
    for (CubeSprite* cube : cubeVec_)
        if (isPlainNormal(cube)) candidates.push_back(cube);
    boosterPair_.clear();
    if (candidates.size() < 2) return;
    for (int k = 0; k < 2; ++k) {
        const int drawn = ToolFunc::getRandomNum(static_cast<int>(candidates.size()));
        boosterPair_.push_back(candidates[static_cast<std::size_t>(drawn)]);
        candidates.erase(candidates.begin() + drawn);
    }
    const float seconds =
        effectLayer_ ? effectLayer_->hengShuEffectCartoon(worldPosition(boosterPair_[0]), worldPosition(boosterPair_[1])) : 0;
    scheduleOnce([this](float dt) { onCubeChangeToAdvanceBuyDaoJu(dt); }, seconds, kBoosterKey);
}

// A cube of the pair that left the board meanwhile leaves the pair, and then nothing changes.
void GameLayer::onCubeChangeToAdvanceBuyDaoJu(float) {
    if (boosterPair_.size() == 2) {
        boosterPair_[0]->setCubeKindAfterDismiss(static_cast<DISMISSINDEX>(boosterForms_[0]));
        boosterPair_[1]->setCubeKindAfterDismiss(static_cast<DISMISSINDEX>(boosterForms_[1]));
    }
    boosterForms_[0] = boosterForms_[1] = 0;
    boosterPair_.clear();
}

// --- gift boxes

// The level's gift item flies from the box to its button, which gains one use.
void GameLayer::onLiHeDismiss(engine::Ref* giftBox) {
    auto* box = dynamic_cast<CubeSprite*>(giftBox);
    if (!box || !effectLayer_) return;
    effectLayer_->showLiheDaoJuAction(WanDouLiHeModel::getInstance()->getLiHeDaoJuId(level_), ToolFunc::getNodeWorldPos(box));
}
