#pragma once

#include "app/BasicScene.h"

// Scene 4, the home map; the home map layer is its child with tag 0.
class MainScene : public BasicScene {
public:
    static constexpr int kMainLayerTag = 0;

    ENGINE_CREATE_FUNC(MainScene)
    void onEnter() override;
    // The battle of level 1 (the home map's scroll view).
    void GoToGameScene();
    const char* typeName() const override { return "MainScene"; }
};
