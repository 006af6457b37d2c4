#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Scene.h"

// The base of every screen layer and dialog. A dialog pops in: its panel grows from the enter
// position (usually the button that opened it) to the middle of the screen over a dimming mask,
// and pops out back into that point before the dialog removes itself.
class BasicLayer : public engine::Layer {
public:
    static constexpr float kPopSeconds = 0.1f;
    static constexpr uint8_t kMaskOpacity = 120;

    bool init() override { return engine::Layer::init(); }

    virtual void startEnterAction() {}
    // The panel always starts at the enter position; `point` is not used.
    virtual void enterAction(engine::Node* panel, const engine::Vec2& point);
    // The dialog is removed from its parent 0.2 s later.
    virtual void endAction(engine::Node* panel);
    // Dialogs load their layout here and pop their root panel in.
    virtual void loadGUILayer() {}

    void setEnterPosition(const engine::Vec2& point) { enterPosition_ = point; }
    const engine::Vec2& getEnterPosition() const { return enterPosition_; }
    // The dimming layer made by enterAction; null before.
    engine::LayerColor* getMask() const { return mask_; }

private:
    engine::Vec2 enterPosition_;
    engine::LayerColor* mask_ = nullptr;  // a child of this layer
};
