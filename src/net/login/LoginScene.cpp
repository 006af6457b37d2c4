/*
 * Builds a new login layer on each entry and sets its way out before adding it.
 */
#include "net/login/LoginScene.h"

#include "app/Controller.h"
#include "net/login/LoginLayer.h"

void LoginScene::onEnter() {
    BasicScene::onEnter();
    LoginLayer* layer = LoginLayer::create();
    if (!layer) return;
    layer->setOnLeave([] { Controller::getInstance()->replaceScene(SCENE_LOADING, 1); });
    addChild(layer, 0);
}
