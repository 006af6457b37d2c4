#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/BasicLayer.h"
#include "base/CubeLineRowData.h"
#include "battle/BoardTypes.h"
#include "battle/board/BoardCells.h"
#include "battle/board/CellHits.h"
#include "battle/board/CollectableSchedule.h"
#include "battle/board/CubeCellIndex.h"
#include "battle/board/DropPlanner.h"
#include "battle/board/FallCells.h"
#include "battle/board/ItemCells.h"
#include "battle/board/MoveSearch.h"

class CubeBuff;
class CubeSprite;
class GameEffectLayer;
class GameMenuLayerProtocal;

namespace engine {
class ClippingNode;
class Event;
class Sprite;
class Touch;
}  // namespace engine

// A spawn cell, where new cubes enter a column.
struct TOPBLOCKDATA {
    int line;
    int row;
};

// One cube of the undo snapshot.
struct GAMECUBESTATUS {
    int kind;
    int dismissIndex;
    int line;
    int row;
};

// A per-kind count taken before a reshuffle.
struct CUBENUMWITHID {
    int kind;
    int count;
};

// The board controller of one level: it owns every cube of the 9 x 9 board, turns touches into
// swaps, finds runs, creates and fires special cubes and queues the cubes to remove. It never draws
// cells, ice, rails, buffs or portals; it asks `BoardCells` about them.
//
// The lists hold plain references to cubes that the clipping node owns. A cube leaves every list
// (`removeCubeFromCubeVec`) before it leaves the board, so no list outlives its cubes.
class GameLayer : public BasicLayer {
public:
    // How far the current touch got: it selected a cube, left that cube without reaching a
    // neighbour, or swapped two cubes.
    enum class TouchState { None, Selected, LeftCube, Swapped };

    static GameLayer* create();
    ~GameLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // --- wiring by whoever builds the board (the battle scene, the tests)
    // What the board asks about the cells. Without fall cells the board never runs its per-frame
    // loop; without cell hits its removals and the buffs' moves leave the cells as they are.
    void setBoardCells(BoardCells* cells) { cells_ = cells; }
    const BoardCells* getBoardCells() const { return cells_; }
    void setFallCells(FallCells* cells) { fallCells_ = cells; }
    void setCellHits(CellHits* hits) { cellHits_ = hits; }
    // Without item cells the hammer reaches only cubes.
    void setItemCells(ItemCells* cells) { itemCells_ = cells; }
    void setMenuLayer(GameMenuLayerProtocal* menu) { menu_ = menu; }
    // Where cleared pieces are counted and the board's effects play; without one the effects are
    // skipped and the bonus fires land at once.
    void setEffectLayer(GameEffectLayer* effects) { effectLayer_ = effects; }

    // --- set-up and lookups (GameLayer.cpp)
    void startGame(int level);
    void addCubeByInitData();
    CubeSprite* getCubeWithInitData(const std::string& text);
    // The first cube of the cube list on that cell, else null.
    CubeSprite* getCubeWithLineRow(int line, int row) const;
    engine::Vec2 getPositionLineRow(int line, int row) const;
    void removeCubeFromCubeVec(CubeSprite* cube);
    void removeCubeFromRemindVec(CubeSprite* cube);
    static bool my_cube_cmp(CubeSprite* a, CubeSprite* b);
    static int calculatePosIndex(int line, int row) { return line * kBoardSize + row; }
    static bool isLineRowOnBoard(int line, int row);
    void setSelectedPos(CubeSprite* cube);
    void onBlocksplashed(engine::Ref* object);
    void onDaoJuCancelUsedNotified(engine::Ref*) { itemMode_ = -1; }
    void onDuYeDismissed(engine::Ref*) { venomClearedThisMove_ = true; }
    // Takes a cube off every list of the board and then off the board (undo, venom).
    void removeCubeFromBoard(CubeSprite* cube);
    // Drop order of every cube, then the cube list sorted by it.
    void setAllCubeComIndex();
    void sortCubeVec();
    // A cube or a buff animates.
    bool isCubeInActionMode() const;

    // --- touch, swap and undo (GameLayerTouch.cpp)
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    static bool checkClickPointIsNearBy(CubeSprite* a, CubeSprite* b);
    // Answers whether the two cubes changed places.
    bool swapTwoCubes(CubeSprite* a, CubeSprite* b, bool byPlayer);
    bool showRailActionOrNot(CubeSprite* a, CubeSprite* b);
    bool isTwoCubeCanSwap(CubeSprite* a, CubeSprite* b) const;
    // Whether a player's swap of the cubes on the two cells gets past the board's rules (cubes on
    // both, neither pinned, no rail between, cells and buffs allow it); the tutorial is not asked.
    bool isPlayerSwapAllowed(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) const;
    void playSwapSuccessSound(CubeSprite* a, CubeSprite* b);
    void restoreStatus();
    void resetStatus();
    // The logic pass settles a player's swap: a match uses a move, no match swaps back.
    // Answers whether the swap matched.
    bool settleSwapPair();

    // --- runs and new specials (GameLayerMatch.cpp)
    bool dealSingleCube(CubeSprite* cube);
    void checkSingleCubeArround(CubeSprite* cube, int& horizontal, int& vertical,
                                std::vector<CubeSprite*>& horizontalCubes, std::vector<CubeSprite*>& verticalCubes);
    void setCubeKindAfterDismiss(CubeSprite* cube, int horizontal, int vertical);
    void addAllSilverBeforDismiss();
    void addCubeToRemoveVec(const std::vector<CubeSprite*>& cubes);

    // --- blasts and combinations (GameLayerBlast.cpp)
    void addWholeLineCube(CubeSprite* cube, std::vector<CubeSprite*>& list);
    void addWholeRowCube(CubeSprite* cube, std::vector<CubeSprite*>& list);
    void addWholeSurroundCube(CubeSprite* cube, std::vector<CubeSprite*>& list);
    // The silver cubes bounding a blast along the line (or the column): (-1, -1) and (9, 9) when
    // none.
    std::vector<CUBELINEROWDATA> getYinBiLineRow(int line, int row, bool alongLine) const;
    void addCatRandom(CubeSprite* cube, std::vector<CubeSprite*>& list);
    // A random normal cube that may be cleared, or null when the board has none.
    CubeSprite* getRandomCubeCanDismiss();
    void addAllCubesWithAdvanced(std::vector<CubeSprite*>& result, const std::vector<CubeSprite*>& input);
    static bool isAdvanceCubeContains(const std::vector<CubeSprite*>& list);
    bool checkTwoCats(CubeSprite* a, CubeSprite* b);
    bool checkWholeSameCube(CubeSprite* a, CubeSprite* b);
    bool checkDiffAdvanceCubes(CubeSprite* a, CubeSprite* b);
    void addWholeSuperSurroundCube(CubeSprite* a, CubeSprite* b, std::vector<CubeSprite*>& list);
    std::vector<CubeSprite*> setExtraLineCubeWithTOrL(CubeSprite* a, CubeSprite* b);
    CubeSprite* getFirstNormalCubeArround(int line, int row, DISMISSINDEX form) const;

    // --- blast pictures (GameLayerEffects.cpp)
    void showDismissEffect();
    void showHengPaiDismiss(CubeSprite* cube);
    void showBaoZhaDismiss(CubeSprite* cube);
    void showCatFlyDismiss(CubeSprite* super, const std::vector<CubeSprite*>& list);

    // --- gravity and refill (GameLayerDrop.cpp)
    void restoreTopBlocksForDropCubes();
    // One fall of the whole board and the refill; `delayed`: the cubes wait for the fall start
    // delay first.
    void dropNewCubes(bool delayed);
    FallMove getNextPosInfoWithLineRow(int line, int row) const;
    // Kind and status of the next new cube of the row.
    std::vector<int> getCubeKindWithDropData(int row);
    int checkIfWanDouShouldAdded();
    void checkWanDouDismiss();
    void onCubeDropToBottom(engine::Ref* object);

    // --- per-frame loop, waves and scoring (GameLayerLoop.cpp)
    void loopAllCubeCanDismiss(float dt);
    void updateGameLogic();
    // One removal wave; `found`: the pass found a match.
    void dealDismissCubes(bool found);
    void dismissBuffCubes(CubeSprite* cube);
    void dismissMapCubes(CubeSprite* cube);
    // The score flight: `count` sparks from a point of the board to the display's score.
    void showAddScore(const engine::Vec2& point, int count);
    void playDismissSoundWithDelay(int wave, float delay);
    void playDismissSound(float dt);
    void allBuffChangeIfNeeded();

    // --- end of the level and bonus time (GameLayerEnd.cpp)
    void onGameOverNotifi(engine::Ref* object);
    void checkCanCallResult(float dt);
    void showGameResult();
    void showBounsTime();
    void schduleAddAllAdvancedCubesForBT();
    void addAllAdvancedCubesForBT(float dt);
    std::vector<engine::Vec2> getRandCubeForBouns(int count);
    void onBounsTimeFired(engine::Ref* object);
    // Stable and nothing animates.
    bool isBoardIdle() const;

    // --- the board's answers to the buffs' moves (GameLayerBuffs.cpp)
    // The neighbour (left, right, up, down) whose cube a buff may take: a normal cube first, then a
    // line, column or wrap cube, then a super cube, one of the first group at random; null when
    // none fits.
    CubeSprite* getCanDivideCube(int line, int row) const;
    void onJiWoDivide(engine::Ref* object);
    void onDuYeDivide(engine::Ref* object);
    void onDuYeAdded(engine::Ref* object);
    void onMaoQiuDivide(engine::Ref* object);
    void onMaoQiuJump(engine::Ref* object);

    // --- battle items and gift boxes (GameLayerItems.cpp)
    void onDaoJuModeNotified(engine::Ref* object);
    void daojuUsedInCube(int line, int row, int item);
    void onHengShuEffectBuy(engine::Ref* object);
    void onCubeChangeToAdvanceBuyDaoJu(float dt);
    void onLiHeDismiss(engine::Ref* giftBox);
    const std::vector<CubeSprite*>& getBoosterPair() const { return boosterPair_; }

    // --- move search, hint and reshuffle (GameLayerSearch.cpp)
    bool isCanDismissCubeExist(bool show);
    FoundMove findPossibleMove() const;
    // The first move whose swap `allowed` accepts as well (the autoplayer asks the tutorial's gate).
    FoundMove findPossibleMove(const MoveSearch::CanSwap& allowed) const;
    // Answers whether the cubes were dealt anew.
    bool resetAllCubePlace();
    bool isLeast3CubesExist(const std::vector<CubeSprite*>& cubes) const;
    bool is3Pos1by1() const;

    // --- state read by the rest of the battle
    const std::vector<CubeSprite*>& getCubeVec() const { return cubeVec_; }
    const std::vector<CubeSprite*>& getRemoveVec() const { return removeVec_; }
    std::vector<CubeSprite*>& getMovedVec() { return movedVec_; }
    const std::vector<GAMECUBESTATUS>& getSnapshot() const { return snapshot_; }
    const std::vector<CUBELINEROWDATA>& getExitCells() const { return exitCells_; }
    engine::ClippingNode* getClipper() const { return clipper_; }
    engine::Sprite* getHighlight() const { return highlight_; }
    CubeSprite* getFirstSwapCube() const { return firstSwap_; }
    CubeSprite* getSecondSwapCube() const { return secondSwap_; }
    CubeSprite* getTapSelectedCube() const { return tapSelected_; }
    bool isCheckPending() const { return checkPending_; }
    TouchState getTouchState() const { return touchState_; }
    int getLevel() const { return level_; }
    int getWave() const { return wave_; }
    void setWave(int wave) { wave_ = wave; }
    float getFallStartDelay() const { return fallStartDelay_; }
    void setFallStartDelay(float delay) { fallStartDelay_ = delay; }
    float getBlastDelayOffset() const { return blastDelayOffset_; }
    int getItemMode() const { return itemMode_; }
    void setItemMode(int item) { itemMode_ = item; }
    int getCollectablesTotal() const { return collectables_.getTotal(); }
    int getCollectablesDropped() const { return collectables_.getDropped(); }
    const std::vector<CubeSprite*>& getRemindVec() const { return remindVec_; }
    bool isStable() const { return stable_; }
    bool isLevelOver() const { return levelOver_; }
    bool isResultPending() const { return resultPending_; }
    const std::vector<CubeSprite*>& getBonusVec() const { return bonusVec_; }
    int getMovesMade() const { return movesMade_; }
    // Removal waves since the level started.
    int getTotalWaves() const { return totalWaves_; }
    long getLastActivityTime() const { return lastActivityTime_; }

    const char* typeName() const override { return "GameLayer"; }

private:
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
    GameLayer() = default;

    void initCliper();
    // The tap-selected cube, the swap pair, the moved list, the booster pair and the bonus list
    // forget the cube.
    void dropPlainReferences(CubeSprite* cube);
    void readExitCells();
    void registerObservers();
    void removeObservers();
    // Puts a new cube on its cell: resting position, clipping node, cell, cube list.
    void placeCube(CubeSprite* cube, int line, int row);
    void clearSwapPair();
    engine::Vec2 toClipperSpace(engine::Touch* touch) const;
    CubeSprite* cubeContaining(const engine::Vec2& point) const;
    engine::Vec2 worldPosition(CubeSprite* cube) const;
    void exchangeCells(CubeSprite* a, CubeSprite* b);
    void creditSwapBonus(CubeSprite* a, CubeSprite* b);
    void stopRemind();
    void beginTouchOnCube(CubeSprite* touched);
    // A vine or a buff that forbids matching keeps the cube from swapping.
    bool isSwapPinned(const CubeSprite* cube) const;
    void refuseSwap();

    // Rules of the runs and blasts.
    bool isRunPartner(CubeSprite* examined, int line, int row) const;
    bool isMatchForbidden(const CubeSprite* cube) const;
    bool isHeldByMapItem(const CubeSprite* cube) const;
    bool isPinned(const CubeSprite* cube) const;
    bool isLineTarget(CubeSprite* cube, const std::vector<CubeSprite*>& list) const;
    bool isSurroundTarget(CubeSprite* cube, const std::vector<CubeSprite*>& list) const;
    void takeBlastTarget(CubeSprite* target, float multiplier, std::vector<CubeSprite*>& list);
    void addOwnBlast(CubeSprite* cube, std::vector<CubeSprite*>& list);
    void queueCopyInPlace(CubeSprite* cube, int kind);
    void payCreationScore(CubeSprite* cube);
    void superHitsColour(CubeSprite* super, CubeSprite* other, std::vector<CubeSprite*>& list);
    void raiseFallStartDelay(float delay);
    void addBeamTargets(CubeSprite* cube, bool alongLine, std::vector<CubeSprite*>& list);
    // A frame animation of the "dismiss_effect/" sheets: pattern with the frame number, frames,
    // seconds.
    struct BlastPicture {
        std::string pattern;
        int frames;
        float seconds;
    };
    void playBlastPicture(CubeSprite* cube, const BlastPicture& picture, const engine::Vec2& anchor, bool flipped,
                          float rotation);

    // The per-frame loop.
    static constexpr const char* kLoopKey = "loopAllCubeCanDismiss";
    void startLoop();
    void endOfMove();
    void removeOneQueuedCube(CubeSprite* cube);
    bool hasBuff(const CubeSprite* cube) const;
    // Gravity: the board's cells and cubes as the drop planner sees them.
    DropPlanner plannerForBoard() const;
    void addNewCube(const NewCubePlan& plan, bool delayed);
    // The buffs' answers.
    bool isTakeableByBuff(const CubeSprite* cube) const;
    std::vector<CubeSprite*> drawNestTargets() const;
    // Move search and reshuffle.
    SearchGrid searchGrid() const;
    std::vector<CUBELINEROWDATA> cubeCellsInListOrder() const;
    MoveSearch::CanSwap swapTest() const;
    bool isMovableForReshuffle(const CubeSprite* cube) const;
    bool isStandingCell(int line, int row) const;
    // The end: a call after a delay, on a carrier above the cubes; the specials a bonus wave takes.
    void runAfter(float seconds, std::function<void()> call);
    bool isBonusSpecial(const CubeSprite* cube) const;
    // Items: the hammer's hits, the use announced and booked, the falls after a cell item.
    engine::Ref* hammerCell(CubeBuff* buff, CubeSprite* cube, int line, int row, bool& accepted);
    void announceItemUsed(engine::Ref* affected);
    void fallAfterCellItem();

    // Drop order through portals.
    void addExtraCSMIndex(int line, int row);
    int getUpIndex(int line, int row) const;

    engine::Vec2 visibleOrigin_;
    engine::Size visibleSize_;
    float cubeScale_ = 1.0f;
    CubeSprite* firstSwap_ = nullptr;
    CubeSprite* secondSwap_ = nullptr;
    bool checkPending_ = false;
    std::vector<CubeSprite*> cubeVec_;
    mutable CubeCellIndex cubeIndex_;
    std::vector<CubeSprite*> removeVec_;
    std::vector<CubeSprite*> movedVec_;
    std::vector<CubeSprite*> remindVec_;
    std::vector<TOPBLOCKDATA> topBlocks_;
    engine::Sprite* highlight_ = nullptr;
    TouchState touchState_ = TouchState::None;
    CubeSprite* tapSelected_ = nullptr;
    int level_ = -1;
    engine::ClippingNode* clipper_ = nullptr;
    engine::Size cellSize_;
    float fallStartDelay_ = 0;
    bool stable_ = false;
    long lastActivityTime_ = 0;
    long currentTime_ = 0;
    float blastDelayOffset_ = 0;
    int wave_ = 0;
    std::string removalSoundName_;
    int movesMade_ = 0;
    CollectableSchedule collectables_;
    int totalWaves_ = 0;
    std::vector<CUBELINEROWDATA> exitCells_;
    int itemMode_ = -1;
    std::vector<GAMECUBESTATUS> snapshot_;
    bool bonusFireDone_ = false;
    std::vector<CubeSprite*> bonusVec_;
    bool reshuffleFailureEndsLevel_ = true;
    bool venomClearedThisMove_ = false;
    bool levelOver_ = false;
    int boosterForms_[2] = {0, 0};
    std::vector<CubeSprite*> boosterPair_;
    bool resultPending_ = false;

    BoardCells* cells_ = nullptr;
    FallCells* fallCells_ = nullptr;
    CellHits* cellHits_ = nullptr;
    ItemCells* itemCells_ = nullptr;
    GameMenuLayerProtocal* menu_ = nullptr;
    GameEffectLayer* effectLayer_ = nullptr;
};
