#pragma once

#include <string>

#include "app/BasicLayer.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
}

// What the two star-reward dialogs share: the gift at the target T (its name, icon and count)
// and the text of T, popping in from the top bar's star-reward button.
class StarAwardDialog : public BasicLayer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr int kTargetText = 37;

    virtual void onGetButtonClick(engine::Ref* sender, TouchEventType type) = 0;
    virtual void onCloseButtonClick(engine::Ref* sender, TouchEventType type) = 0;

    engine::ui::Widget* getRootWidget() const { return rootWidget_; }

protected:
    // Base init, the layout, the touch mask, the gift's texts; false when the layout is missing.
    bool initWith(const char* layout, int target);
    virtual void loadAwardData();
    std::string gift(const char* key) const;
    engine::ui::Widget* find(const std::string& name) const;

    int target_ = 0;
    engine::ui::Widget* rootWidget_ = nullptr;
    engine::ui::Widget* getButton_ = nullptr;
};
