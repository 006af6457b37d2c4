#pragma once

#include <array>

#include "app/BasicLayer.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class Button;
class CheckBox;
}  // namespace engine::ui

// The dialog of a floor lock the stars do not open yet: the stars collected against those the
// lock asks for, the way to the levels worth replaying, the help of three friends, and the
// unlock for 6 gold. Its three help slots only display the friends asked.
class UnlockMainLayer : public BasicLayer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr int kRootTag = 100;
    static constexpr int kPrice = 6;
    static constexpr int kMissingStarsText = 38;
    static constexpr int kChildZOrder = 10;
    static constexpr std::array<const char*, 3> kSlotBoxes = {"CheckBox_9_0_0_2", "CheckBox_9_0_0", "CheckBox_9_0_0_1"};
    static constexpr std::array<const char*, 3> kSlotNames = {"Label_12_0_0_2", "Label_12_0_0", "Label_12_0_0_1"};

    ENGINE_CREATE_FUNC(UnlockMainLayer)
    bool init() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "UnlockMainLayer"; }

    void setParentBtn(engine::ui::Button* button) { parentButton_ = button; }
    void loadBar();

    void onClose(engine::Ref* sender, TouchEventType type);
    void onGetMoreStar(engine::Ref* sender, TouchEventType type);
    void onHelpUnlock(engine::Ref* sender, TouchEventType type);
    void onUnlock(engine::Ref* sender, TouchEventType type);

    engine::ui::Widget* getRoot() const { return rootWidget_; }

private:
    engine::ui::Widget* find(const char* name) const;

    engine::ui::Widget* rootWidget_ = nullptr;
    engine::ui::Button* parentButton_ = nullptr;  // the lock button, owned by the map
};
