/*
 * Creates a screen by its registered name and adds it to a parent node; without a parent, a
 * registration or a created screen it returns null and adds nothing.
 */
#include "home/OtherScreens.h"

#include "app/ScreenRegistry.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

engine::Node* OtherScreens::addTo(engine::Node* parent, const std::string& name, int zOrder, int argument, int tag) {
    ScreenRegistry* registry = ScreenRegistry::getInstance();
    if (!parent || !registry->has(name)) return nullptr;
    engine::Node* screen = registry->create(name, argument);
    if (!screen) return nullptr;
    parent->addChild(screen, zOrder, tag);
    return screen;
}

void OtherScreens::showLackCoin() {
    addTo(engine::Director::getInstance()->getRunningScene(), kLackCoin, kLackCoinZOrder);
}
