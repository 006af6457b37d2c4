#pragma once

#include <memory>

#include "app/BasicScene.h"

class BattleBoardCells;
class GameEffectLayer;
class GameBuffLayer;
class GameCSMLayer;
class GameLayer;
class GameMapLayer;
class GameMenuLayer;

// Scene 5, the battle of one level. It stacks the battle's layers under fixed tags, bottom to top:
// cells (1), ice below (2), the board (7), ice above and rails (3), buffs (4), portals (5); hands the
// cell, ice, buff and portal layers to their facades and the board its view of the cells; adds the
// battle display (8) and the effects layer (6) on top, hands both to the board and the display to the
// effects layer; and starts the level.
class GameScene : public BasicScene {
public:
    enum Tag {
        kTagCells = 1,
        kTagIceBelow = 2,
        kTagIceAbove = 3,
        kTagBuffs = 4,
        kTagPortals = 5,
        kTagEffects = 6,
        kTagBoard = 7,
        kTagMenu = 8,
    };

    static GameScene* create(int level);
    ~GameScene() override;
    // Builds the battle of `level`.
    bool init(int level);
    bool init() override;
    const char* typeName() const override { return "GameScene"; }

    int getLevel() const { return level_; }
    // The board under tag 7, or null.
    GameLayer* getBoard() const;
    // The battle display under tag 8, or null.
    GameMenuLayer* getMenuLayer() const;

    void addGameLayer();
    // Adds the battle display under tag 8 and hands it to the board.
    void addMenuLayer();
    // Adds the effects layer under tag 6 and hands it to the board.
    void addEffectLayer();
    void startGame();
    // Opens the pause dialog under `tag` through the battle display; nothing without a display.
    void pauseGame(int tag);
    // The Back key pauses the battle.
    void onBackKey() override { pauseGame(kBackKeyDialogTag); }
    // Rebuilds the battle for the same level (restart) or the next one; dialogs with other tags stay.
    void restartGame();
    void nextGame();

private:
    // The layers in their drawing order, then the start of the level.
    void buildBattle();
    void removeBattleLayers();
    // Points the process-wide facades away from this scene's layers.
    void releaseFacades();

    int level_ = 0;
    std::unique_ptr<BattleBoardCells> boardCells_;
    // What this scene handed to the facades; compared, never followed.
    GameMapLayer* handedCells_ = nullptr;
    GameBuffLayer* handedBuffs_ = nullptr;
    GameCSMLayer* handedPortals_ = nullptr;
};
