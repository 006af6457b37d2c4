/*
 * On entering, asks the controller to replace this scene with SCENE_LOGIN.
 */
#include "app/UpgradeScene.h"

#include "app/Controller.h"

void UpgradeScene::onEnter() {
    BasicScene::onEnter();
    Controller::getInstance()->replaceScene(SCENE_LOGIN, 1);
}
