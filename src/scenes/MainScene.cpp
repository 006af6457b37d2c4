#include "scenes/MainScene.h"

#include "app/Controller.h"
#include "engine/core/Scene.h"

namespace {
// Temporary: an empty layer holds the home map's place (tag 0, the scene's first child) until the
// home map is built.
engine::Node* createTemporaryHomeLayer() {
    engine::Layer* layer = engine::Layer::create();
    layer->setName("TemporaryHomeLayer");
    return layer;
}
}  // namespace

void MainScene::onEnter() {
    BasicScene::onEnter();
    addChild(createTemporaryHomeLayer(), 0, kMainLayerTag);
}

void MainScene::GoToGameScene() { Controller::getInstance()->replaceScene(SCENE_GAME, 1); }
