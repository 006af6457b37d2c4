#include "app/Controller.h"

#include "app/GameScene.h"
#include "app/LoadingScene.h"
#include "app/LoginScene.h"
#include "app/MainScene.h"
#include "app/UpgradeScene.h"
#include "engine/core/Director.h"

int Controller::cpNum = 0;

Controller* Controller::getInstance() {
    static Controller* controller = new Controller();
    return controller;
}

BasicScene* Controller::getSceneWithIndex(SCENEINDEX index, int level) {
    switch (index) {
        case SCENE_UPGRADE:
            return UpgradeScene::create();
        case SCENE_LOGIN:
            return LoginScene::create();
        case SCENE_LOADING:
            return LoadingScene::create();
        case SCENE_MAIN:
            return MainScene::create();
        case SCENE_GAME:
            cpNum = 0;
            return GameScene::create(level);
    }
    return nullptr;
}

void Controller::replaceScene(SCENEINDEX index, int level) {
    engine::Director::getInstance()->replaceScene(getSceneWithIndex(index, level));
}

void Controller::pushScene(SCENEINDEX index, int level) {
    engine::Director::getInstance()->pushScene(getSceneWithIndex(index, level));
}
