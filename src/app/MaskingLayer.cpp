/*
 * Claims touches through a listener that lives exactly as long as the layer is on the stage:
 * onEnter() creates and registers it, onExit() removes it, and entering again makes a new one. The
 * three handlers do nothing with a touch beyond claiming it.
 */
#include "app/MaskingLayer.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"

void MaskingLayer::onEnter() {
    engine::LayerColor::onEnter();
    setColor(engine::Color3B(100, 100, 100));
    // Just above 0 out of 255, so the layer can hardly be seen.
    setOpacity(1);
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener_->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener_->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    // Tied to this node's place in the scene graph, so drawing order decides who is asked first.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void MaskingLayer::onExit() {
    if (listener_) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        listener_ = nullptr;
    }
    engine::LayerColor::onExit();
}

// Returning true claims the touch; swallowing takes effect for claimed touches only, so false
// would let it through to the screen below.
bool MaskingLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void MaskingLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void MaskingLayer::onTouchEnded(engine::Touch*, engine::Event*) {}
