#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class Node;
}

// What the feature screens do with the widgets of their layouts: find them by name, write their
// texts, show or hide them, and bind their buttons to a member acting when the touch ends.
namespace FeatureWidgets {

using TouchEventType = engine::ui::Widget::TouchEventType;

// The widget of that name anywhere under `root`; null without root or widget.
engine::ui::Widget* child(engine::Node* root, const std::string& name);
// Writes a plain, bitmap-font or atlas label; nothing for any other widget.
void setText(engine::ui::Widget* widget, const std::string& text);
std::string textOf(engine::ui::Widget* widget);
void setShown(engine::ui::Widget* widget, bool shown);
// Bright and touchable, or dimmed and refusing touches.
void setActive(engine::ui::Widget* widget, bool active);
// A sound of the sound folder.
void playSound(const char* file);
// Where the named button of the home map's top bar lies, read from a fresh "ui/main_icon.json".
engine::Vec2 topBarButtonPosition(const std::string& button);
// The feature screens' own pictures (bag cells, bubbles, coins; the kitchen's foods, flash and
// sparkle, the recipe ingredients), loaded by the first screen that needs them.
void loadFeatureSheet();
// The widget's position in world space.
engine::Vec2 worldPosition(engine::Node* node);

// Calls (target->*handler)(sender) when a touch on the widget ends.
template <class Target>
void bindTouchEnded(engine::ui::Widget* widget, Target* target, void (Target::*handler)(engine::Ref*)) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([target, handler](engine::Ref* sender, TouchEventType type) {
        if (type == TouchEventType::ENDED) (target->*handler)(sender);
    });
}

}  // namespace FeatureWidgets
