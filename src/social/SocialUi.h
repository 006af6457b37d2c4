#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Node;
}

// What the social screens share: widget lookup by name through a whole layout, texts on any
// kind of label, buttons that act when a touch ends, sounds, avatars and the login token.
namespace SocialUi {

using TouchEventType = engine::ui::Widget::TouchEventType;

engine::ui::Widget* find(engine::Node* root, const std::string& name);
template <class T>
T* find(engine::Node* root, const std::string& name) {
    return dynamic_cast<T*>(find(root, name));
}
// Plain, bitmap-font and atlas labels alike; nothing for another widget or null.
void setText(engine::ui::Widget* label, const std::string& text);
std::string textOf(engine::ui::Widget* label);
void show(engine::ui::Widget* widget, bool shown);
// Binds `action` to the widget's touch end; returns the widget (null when absent).
engine::ui::Widget* onEnded(engine::ui::Widget* widget, std::function<void()> action);
engine::ui::Widget* onEnded(engine::Node* root, const std::string& name, std::function<void()> action);
void playSound(const std::string& file);
// The picture of an avatar: "ui/" + the head icon's image name + ".png".
std::string headPicture(int iconId);
// Loads an avatar picture (a sheet frame) into an image view.
void loadHead(engine::ui::Widget* image, int iconId);
const std::string& token();
// Text 4 ("Level %d") for a number of levels.
std::string levelText(uint32_t levels);
// The id typed into a field: decimal, at most the 32 bits of the id fields. False for an empty
// text, anything but digits or a value above 4294967295 (leading zeros still count as zero).
bool parseId(const std::string& text, uint32_t* value);

}  // namespace SocialUi

namespace SocialUi {
// Where a button of the home map's top bar ("ui/main_icon.json") stands on the screen: dialogs
// pop in from it and rewards fly to it.
engine::Vec2 topBarButtonPosition(const std::string& name);
}  // namespace SocialUi
