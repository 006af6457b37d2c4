/*
 * Sets up the root and full-screen nodes, which take their content size from the director once,
 * when they are initialised. A filled layer splits its colour in two: the red, green and blue
 * parts become the node's colour and the alpha its opacity. Each way of creating one ends in the
 * three-argument initWithColor.
 */
#include "engine/core/Scene.h"

#include <cstdio>

#include "engine/core/Director.h"

namespace engine {

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::onKeyPressed(KeyCode, Event*) {}

void Layer::onKeyReleased(KeyCode, Event*) {}

LayerColor* LayerColor::create(const Color4B& color) {
    LayerColor* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color)) return static_cast<LayerColor*>(layer->autorelease());
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color, width, height)) return static_cast<LayerColor*>(layer->autorelease());
    delete layer;
    return nullptr;
}

// The plain create() lands here and gives a fully transparent black layer of window size.
bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

// Layer::init is not called on this path, so the size must be set here.
bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

std::string LayerColor::describe() const {
    char extra[64];
    std::snprintf(extra, sizeof extra, " color=(%d,%d,%d) opacity=%d", getColor().r, getColor().g, getColor().b,
                  getOpacity());
    return Layer::describe() + extra;
}

}  // namespace engine
