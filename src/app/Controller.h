#pragma once

#include "app/BasicScene.h"
#include "app/SceneIndex.h"

// The one place where the running scene changes: at once, without transition; the scene before
// is released by the director.
class Controller {
public:
    static Controller* getInstance();

    // The level of the next battle when the level table asks for one ("data/cpNum.json");
    // building a battle scene sets it back to 0.
    static int cpNum;

    // A new scene for 1 to 5 (`level` is used by the battle only), null for anything else.
    BasicScene* getSceneWithIndex(SCENEINDEX index, int level);
    // The new scene runs from the next frame on.
    void replaceScene(SCENEINDEX index, int level);
    void pushScene(SCENEINDEX index, int level);

private:
    Controller() = default;
};
