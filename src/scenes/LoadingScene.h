#pragma once

#include "app/BasicScene.h"

// Scene 3: loads every configuration table and the local save while it is built, shows nothing,
// and moves on to the home map 1 s later.
class LoadingScene : public BasicScene {
public:
    static constexpr float kStaySeconds = 1.0f;

    ENGINE_CREATE_FUNC(LoadingScene)
    bool init() override;
    void goToMainScene(float dt);
    const char* typeName() const override { return "LoadingScene"; }
};
