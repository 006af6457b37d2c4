#pragma once

#include "engine/core/Scene.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

// A practically invisible layer that claims and swallows every touch meant for what is drawn
// below it, while it is on the stage. Controls drawn above it still get their touches first.
class MaskingLayer : public engine::LayerColor {
public:
    ENGINE_CREATE_FUNC(MaskingLayer)
    bool init() override { return engine::LayerColor::init(); }
    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "MaskingLayer"; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

private:
    engine::EventListenerTouchOneByOne* listener_ = nullptr;
};
