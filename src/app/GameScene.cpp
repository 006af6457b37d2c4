/*
 * Builds a battle scene for one level in two steps, construction and init(), and gives up with
 * null when either fails.
 */
#include "app/GameScene.h"

#include <new>

GameScene* GameScene::create(int level) {
    auto* scene = new (std::nothrow) GameScene();
    if (!scene) return nullptr;
    // Stored before init(), so the level is known while the scene builds itself.
    scene->level_ = level;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool GameScene::init() { return BasicScene::init(); }

void GameScene::pauseGame(int) {}
