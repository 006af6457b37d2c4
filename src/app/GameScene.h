#pragma once

#include "app/BasicScene.h"

// Scene 5, the battle of one level. Its layer stack, the battle display and the pause dialog come
// with the battle; for now the scene holds its level and nothing else.
class GameScene : public BasicScene {
public:
    static GameScene* create(int level);
    bool init() override;
    const char* typeName() const override { return "GameScene"; }

    int getLevel() const { return level_; }
    // Opens the pause dialog under `tag` through the battle display. The display does not exist
    // yet, so there is nothing to pause and this does nothing.
    void pauseGame(int tag);

private:
    int level_ = 0;
};
