#pragma once

#include "app/BasicLayer.h"
#include "engine/ui/Widget.h"

// The recipe book's tip for one ingredient: its name, its description, the level that drops it
// (ingredient id x 5), and a button to that level's start popup.
class DesLayer : public BasicLayer {
public:
    static constexpr int kLevelsPerIngredient = 5;

    ENGINE_CREATE_FUNC(DesLayer)
    bool init() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "DesLayer"; }

    void setFoodId(int id) { foodId_ = id; }
    int getFoodId() const { return foodId_; }
    void loadDes();

    void onOpenGateButtonClick(engine::Ref* sender);

private:
    int foodId_ = 0;
    engine::ui::Widget* root_ = nullptr;
    engine::ui::Widget* name_ = nullptr;
    engine::ui::Widget* description_ = nullptr;
    engine::ui::Widget* source_ = nullptr;
};
