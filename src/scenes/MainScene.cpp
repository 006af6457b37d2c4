/*
 * Builds the home map layer on entering the scene, and goes on without one if its creation fails.
 */
#include "scenes/MainScene.h"

#include "app/Controller.h"
#include "home/MainLayer.h"

void MainScene::onEnter() {
    BasicScene::onEnter();
    if (MainLayer* home = MainLayer::create()) addChild(home, 0, kMainLayerTag);
}

void MainScene::GoToGameScene() { Controller::getInstance()->replaceScene(SCENE_GAME, 1); }
