/*
 * Adds the login layer when the scene enters the stage, not in init().
 */
#include "app/LoginScene.h"

#include "net/login/LoginLayer.h"

void LoginScene::onEnter() {
    BasicScene::onEnter();
    if (LoginLayer* layer = LoginLayer::create()) addChild(layer, 0);
}
