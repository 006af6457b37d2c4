#pragma once

#include <cstdint>

#include "app/BasicLayer.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class Button;
}

// The one overlay a screen shows while it waits for the game server: the screen dims, four cubes
// hop in the middle, input to the screen is blocked, and after 5 s a close button fades in with
// which the player may give up waiting. At most one is attached at a time.
class MaskLayer : public BasicLayer {
public:
    static constexpr uint8_t kWaiting = 2;  // the full overlay
    static constexpr uint8_t kCubesOnly = 1;  // the four cubes, still, nothing else
    static constexpr int kZOrder = 0xFFFF;
    static constexpr float kCloseDelaySeconds = 5.f;

    ENGINE_CREATE_FUNC(MaskLayer)
    ~MaskLayer() override;
    const char* typeName() const override { return "MaskLayer"; }

    // Over the running scene's first child (its main layer); nothing when one is attached.
    static void attach(uint8_t type);
    static void detach();
    // The overlay attached now, or null.
    static MaskLayer* current();

    void onCloseBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    engine::ui::Button* getCloseButton() const { return closeButton_; }

private:
    void buildWaiting();
    void buildCubesOnly();

    engine::ui::Button* closeButton_ = nullptr;
};
