/*
 * Loads the data tables and sprite sheets and starts an empty scene before each help test, then
 * resets the director before the app fixture is torn down.
 */
#include "HelpFixture.h"

#include "app/ResourceConfig.h"
#include "data/DataModelOperater.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

void HelpFixture::SetUp() {
    AppFixture::SetUp();
    DataModelOperater::getInstance()->initAllDataModel();
    ResourceConfig::getInstance()->bindAllPlistFile();
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    step();
}

void HelpFixture::TearDown() {
    engine::Director::getInstance()->reset();
    AppFixture::TearDown();
}
