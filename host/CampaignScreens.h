#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Geometry.h"

namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine

// What the campaign bot sees of the running scene: screens by their class name, widgets by their
// layout name, and whether a player could touch them now.
namespace CampaignScreens {

// A screen that never showed what the bot waited for: the screen's and the widget's names.
class Failure : public std::runtime_error {
public:
    Failure(const std::string& screen, const std::string& widget, const std::string& what);
    const std::string screen;
    const std::string widget;
};

// The first node under `root` (the root included, depth-first) that matches, or null.
engine::Node* findFirst(engine::Node* root, const std::function<bool(const engine::Node*)>& match);
// The first node of that class name in the running scene, or null.
engine::Node* findScreen(std::string_view screen);
// The widget of that name under `screen`, or null.
engine::ui::Widget* findWidget(engine::Node* screen, std::string_view widget);
// Shown, enabled and inside the visible area: a touch at its centre reaches it.
bool isTouchable(const engine::ui::Widget* widget);
// The centre of the node's box in design space.
engine::Vec2 centre(const engine::Node* node);
// One phase of the touch `id` at `at`, dispatched at the start of the next frame.
void touch(engine::EventTouch::Phase phase, int id, const engine::Vec2& at);
// An id for a new touch, apart from the console's and the board bot's touches.
int nextTouchId();
// A tap at the centre of the widget's box, dispatched at the start of the next frame.
void tap(const engine::ui::Widget* widget);
// The class names of the running scene and its children, for failure messages.
std::string describeRunningScene();

}  // namespace CampaignScreens
