#pragma once

#include <string>

#include "app/BasicLayer.h"
#include "engine/ui/Widget.h"

// The avatar picker on the settings screen: buttons 1 to 9 show the head icons, the first always
// the current avatar, and the button numbered like the current avatar shows icon 1 instead, so
// every other icon stays reachable. A tap stores the chosen avatar and closes the picker.
class HeadPhotoLayer : public BasicLayer {
public:
    static constexpr int kButtons = 10;
    static constexpr int kTagBase = 8192;

    ENGINE_CREATE_FUNC(HeadPhotoLayer)
    HeadPhotoLayer();
    bool init() override;
    void loadGUILayer() override;
    const char* typeName() const override { return "HeadPhotoLayer"; }

    void onHeadPhotoButtonClick(engine::Ref* sender);

private:
    // Shows the icon on the button, or hides the button when the icon has no picture.
    static void showIcon(engine::ui::Widget* button, int iconId);

    engine::ui::Widget* root_ = nullptr;
    std::string currentFrame_;
};
