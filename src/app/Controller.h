#pragma once

#include <array>
#include <functional>

#include "app/BasicScene.h"
#include "app/SceneIndex.h"
#include "base/Singleton.h"

// The one place where the running scene changes: at once, without transition; the scene before
// is released by the director. Every area switches scenes by index through it; the scenes
// themselves lie above every area, so start-up installs how each one is built.
class Controller : public Singleton<Controller> {
public:
    // A new scene (autoreleased, as create() hands it out), or null when it cannot be built.
    using SceneFactory = std::function<BasicScene*(int level)>;

    // The level of the next battle when the level table asks for one ("data/cpNum.json"): the
    // data area's value, read here; building a battle scene sets it back to 0.
    static int& cpNum;

    void setSceneFactory(SCENEINDEX index, SceneFactory factory);
    // A new scene for 1 to 5 (`level` is used by the battle only), null for anything else or for
    // a scene whose factory is not installed.
    BasicScene* getSceneWithIndex(SCENEINDEX index, int level);
    // The new scene runs from the next frame on.
    void replaceScene(SCENEINDEX index, int level);
    void pushScene(SCENEINDEX index, int level);

private:
    friend class Singleton<Controller>;
    Controller() = default;

    std::array<SceneFactory, SCENE_GAME + 1> factories_;
};
