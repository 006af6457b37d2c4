#pragma once

#include "app/BasicScene.h"

// Scene 2, the login screen. Temporary: until the login screen is built, this scene only moves
// on to the loading scene.
class LoginScene : public BasicScene {
public:
    ENGINE_CREATE_FUNC(LoginScene)
    void onEnter() override;
    const char* typeName() const override { return "LoginScene"; }
};
