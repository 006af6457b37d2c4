/*
 * Loads inside init and only then starts the timer, so the home map replaces this scene after the
 * data models have been initialised.
 */
#include "scenes/LoadingScene.h"

#include "app/Controller.h"
#include "data/DataModelOperater.h"

bool LoadingScene::init() {
    if (!BasicScene::init()) return false;
    DataModelOperater::getInstance()->initAllDataModel();
    scheduleOnce(ENGINE_SCHEDULE_SELECTOR(LoadingScene::goToMainScene), kStaySeconds);
    return true;
}

void LoadingScene::goToMainScene(float) { Controller::getInstance()->replaceScene(SCENE_MAIN, 1); }
