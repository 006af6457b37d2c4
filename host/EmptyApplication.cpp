/*
 * Runs an empty first scene through the engine's director, and pauses and resumes its animation as
 * the application leaves and re-enters the foreground.
 */
#include "EmptyApplication.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

bool EmptyApplication::applicationDidFinishLaunching() {
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    return true;
}

void EmptyApplication::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void EmptyApplication::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }
