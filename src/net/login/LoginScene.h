#pragma once

#include "app/BasicScene.h"

// Scene 2, the login screen: a fresh login layer each time the scene is entered.
class LoginScene : public BasicScene {
public:
    ENGINE_CREATE_FUNC(LoginScene)
    void onEnter() override;
    const char* typeName() const override { return "LoginScene"; }
};
