/*
 * Turns a scene index into a newly built scene through the factory installed for that index, and
 * hands the scene to the director. An index outside 1 to 5 is ignored when installing and gives
 * null when building.
 */
#include "app/Controller.h"

#include <utility>

#include "data/JsonDataReader.h"
#include "engine/core/Director.h"

int& Controller::cpNum = JsonDataReader::cpNum;

void Controller::setSceneFactory(SCENEINDEX index, SceneFactory factory) {
    if (index < SCENE_UPGRADE || index > SCENE_GAME) return;
    factories_[index] = std::move(factory);
}

BasicScene* Controller::getSceneWithIndex(SCENEINDEX index, int level) {
    if (index < SCENE_UPGRADE || index > SCENE_GAME) return nullptr;
    // Set back before the factory is looked up, so the battle scene already sees 0 while it is
    // built.
    if (index == SCENE_GAME) cpNum = 0;
    const SceneFactory& factory = factories_[index];
    return factory ? factory(level) : nullptr;
}

void Controller::replaceScene(SCENEINDEX index, int level) {
    engine::Director::getInstance()->replaceScene(getSceneWithIndex(index, level));
}

void Controller::pushScene(SCENEINDEX index, int level) {
    engine::Director::getInstance()->pushScene(getSceneWithIndex(index, level));
}
