#pragma once

#include "engine/core/Node.h"

// One target panel of the battle display, as the effects layer reads it: where the panel lies
// (world space), which target it shows and how many icons may still fly to it. Never drawn.
class TargetTip : public engine::Node {
public:
    static TargetTip* create();
    const char* typeName() const override { return "TargetTip"; }

    const engine::Vec2& getTipPosition() const { return position_; }
    void setTipPosition(const engine::Vec2& position) { position_ = position; }
    int getTargetId() const { return id_; }
    void setTargetId(int id) { id_ = id; }
    int getCount() const { return count_; }
    void setCount(int count) { count_ = count; }

private:
    engine::Vec2 position_;
    int id_ = -1;
    int count_ = 0;
};
