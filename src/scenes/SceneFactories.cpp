/*
 * Hands the controller one creating function for each scene index, so that other code can switch
 * scenes by number without including their classes, as the loading scene does with SCENE_MAIN.
 */
#include "scenes/SceneFactories.h"

#include "app/Controller.h"
#include "battle/GameScene.h"
#include "net/login/LoginScene.h"
#include "net/update/UpgradeScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"

namespace SceneFactories {

void install() {
    Controller* controller = Controller::getInstance();
    controller->setSceneFactory(SCENE_UPGRADE, [](int) -> BasicScene* { return UpgradeScene::create(); });
    controller->setSceneFactory(SCENE_LOGIN, [](int) -> BasicScene* { return LoginScene::create(); });
    controller->setSceneFactory(SCENE_LOADING, [](int) -> BasicScene* { return LoadingScene::create(); });
    controller->setSceneFactory(SCENE_MAIN, [](int) -> BasicScene* { return MainScene::create(); });
    // Only this one uses its argument: the home map's replaceScene(SCENE_GAME, 1) ends up as
    // GameScene::create(1).
    controller->setSceneFactory(SCENE_GAME, [](int level) -> BasicScene* { return GameScene::create(level); });
}

}  // namespace SceneFactories
