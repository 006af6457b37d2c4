#pragma once

#include "app/BasicScene.h"

// Scene 1, the update check. Temporary: until the update check and its resource-pack download
// are built, this scene only moves on to the login scene.
class UpgradeScene : public BasicScene {
public:
    ENGINE_CREATE_FUNC(UpgradeScene)
    void onEnter() override;
    const char* typeName() const override { return "UpgradeScene"; }
};
