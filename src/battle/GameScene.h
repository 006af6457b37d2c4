#pragma once

#include <memory>

#include "app/BasicScene.h"

class BattleBoardCells;
class GameBuffLayer;
class GameCSMLayer;
class GameLayer;
class GameMapLayer;

// Scene 5, the battle of one level. It stacks the battle's layers under fixed tags, bottom to top:
// cells (1), ice below (2), the board (7), ice above and rails (3), buffs (4), portals (5); hands the
// cell, ice, buff and portal layers to their facades and the board its view of the cells; and starts the
// level. The battle display (8) and the effects layer (6) join the stack when they exist.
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

    void addGameLayer();
    void startGame();
    // Opens the pause dialog under `tag` through the battle display; until the display exists there
    // is nothing to pause and this does nothing.
    void pauseGame(int tag);
    // The Back key pauses the battle.
    void onBackKey() override { pauseGame(kBackKeyDialogTag); }
    // Rebuilds the battle for the same level (restart) or the next one; dialogs with other tags stay.
    void restartGame();
    void nextGame();

private:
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
