#pragma once

#include "engine/core/Application.h"

// The game's application object. Building it makes every resource read decrypt marked files.
class AppDelegate : public engine::Application {
public:
    static constexpr float kFrameWidth = 360.f;
    static constexpr float kFrameHeight = 640.f;
    static constexpr float kDesignWidth = 720.f;
    static constexpr float kDesignHeight = 1280.f;

    AppDelegate();

    bool applicationDidFinishLaunching() override;
    // Only the frame loop stops and starts again; timers resume where they were.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
