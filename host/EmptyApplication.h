#pragma once

#include "engine/core/Application.h"

// Temporary: stands in for the game's application object until the app frame provides one.
// It only runs an empty first scene, so the host and its frame loop can be exercised.
class EmptyApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
