#pragma once

#include <utility>

#include "app/BasicLayer.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

// The recipe book: one row per recipe with its four ingredients (count collected / needed) and
// its reward, exchanged once every count is complete. An ingredient's tip (a DesLayer, 2 s)
// names the level that drops it and leads to that level's popup. Everything is local: the
// counts and the bag are saved, no message is sent.
class RecipeLayer : public BasicLayer {
public:
    static constexpr int kTipTag = 100000;
    static constexpr float kTipSeconds = 2.0f;
    static constexpr float kTipMaxX = 270;  // 720 - the tip's 450
    static constexpr float kTipMaxY = 930;  // 1280 - the tip's 350

    ENGINE_CREATE_FUNC(RecipeLayer)
    ~RecipeLayer() override;
    bool init() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "RecipeLayer"; }

    // The recipe row and the position in it of an ingredient id.
    static std::pair<int, int> position(int ingredientId);
    // Where a tip opened at that world point stands, kept inside the design area.
    static engine::Vec2 tipPosition(const engine::Vec2& world);

    void onCloseButtonClick(engine::Ref* sender);
    void onGateStartButtonClick(engine::Ref* sender);
    void onExchangeButtonClick(engine::Ref* sender);
    void selectedItemEventScrollView(engine::Ref* sender, engine::ui::ScrollView::EventType type);
    void disappear(float dt);

private:
    void loadItemInfo();
    // The alert shows while some recipe has each of its four counts at 1.
    void isAlretAct();
    void showAlert(bool shown);

    engine::ui::Widget* root_ = nullptr;
    engine::ui::ListView* list_ = nullptr;
    engine::ui::Widget* rowTemplate_ = nullptr;
    engine::ui::Widget* alertLabel_ = nullptr;
    engine::ui::Widget* alertImage_ = nullptr;
};
