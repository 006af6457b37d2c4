#pragma once

#include "engine/core/Node.h"

namespace engine::ui {
class ImageView;
class Layout;
class TextBMFont;
class Widget;
}  // namespace engine::ui

// One booster slot of the level-start popup that holds a booster: its item, the tick shown while
// it is chosen, and the price that flies off when it is chosen. A slot is chosen exactly while
// its tick is visible.
class BarrierItem : public engine::Node {
public:
    ENGINE_CREATE_FUNC(BarrierItem)
    const char* typeName() const override { return "BarrierItem"; }

    virtual int getItemID() const { return itemId_; }
    virtual void setItemID(int id) { itemId_ = id; }
    void initWithDataNow() {}

    void bind(engine::ui::Widget* chosenMark, engine::ui::TextBMFont* costLabel, engine::ui::Widget* costPanel);
    void showChoose(bool chosen);
    bool isChosen() const;

    engine::ui::TextBMFont* getCostLabel() const { return costLabel_; }

private:
    int itemId_ = 0;
    engine::ui::Widget* chosenMark_ = nullptr;
    engine::ui::TextBMFont* costLabel_ = nullptr;
    engine::ui::Widget* costPanel_ = nullptr;
    engine::Vec2 restPosition_;
};
