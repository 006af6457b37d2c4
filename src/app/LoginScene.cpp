#include "app/LoginScene.h"

#include "app/Controller.h"

void LoginScene::onEnter() {
    BasicScene::onEnter();
    Controller::getInstance()->replaceScene(SCENE_LOADING, 1);
}
