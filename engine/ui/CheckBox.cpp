/*
 * Keeps the box's pictures and its selected flag, and turns a finished tap into a toggle. The base
 * class handles the touch release first, then the flag flips, then the listener hears of it. Of
 * the five pictures only the plain background influences the size.
 */
#include "engine/ui/CheckBox.h"

namespace engine::ui {

bool CheckBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

std::string CheckBox::describe() const {
    return describeWith("picture=\"" + background_.name + "\"" + (selected_ ? " selected" : ""));
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    loadTextureBackGround(background, type);
    loadTextureBackGroundSelected(backgroundSelected, type);
    loadTextureFrontCross(cross, type);
    loadTextureBackGroundDisabled(backgroundDisabled, type);
    loadTextureFrontCrossDisabled(crossDisabled, type);
}

void CheckBox::loadTextureBackGround(const std::string& name, TextureResType type) {
    background_ = Picture{name, type};
    Size size;
    // A picture without a known size leaves the box's size as it was.
    if (background_.size(&size)) adaptSizeTo(size);
}

void CheckBox::loadTextureBackGroundSelected(const std::string& name, TextureResType type) {
    backgroundSelected_ = Picture{name, type};
}

void CheckBox::loadTextureFrontCross(const std::string& name, TextureResType type) { cross_ = Picture{name, type}; }

void CheckBox::loadTextureBackGroundDisabled(const std::string& name, TextureResType type) {
    backgroundDisabled_ = Picture{name, type};
}

void CheckBox::loadTextureFrontCrossDisabled(const std::string& name, TextureResType type) {
    crossDisabled_ = Picture{name, type};
}

void CheckBox::releaseUpEvent() {
    Widget::releaseUpEvent();
    // The flag flips before the listener runs, so isSelected() called from inside it agrees with
    // the event: an unselected box reports SELECTED and returns true.
    selected_ = !selected_;
    if (callback_) {
        // Calling a copy lets the listener install another listener, or clear it, without
        // destroying the function being executed.
        auto callback = callback_;
        callback(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
    }
}

// The model must be a CheckBox, as the cast is unchecked. The selected state is copied but the
// listener is not.
void CheckBox::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    const auto* box = static_cast<const CheckBox*>(model);
    background_ = box->background_;
    backgroundSelected_ = box->backgroundSelected_;
    cross_ = box->cross_;
    backgroundDisabled_ = box->backgroundDisabled_;
    crossDisabled_ = box->crossDisabled_;
    selected_ = box->selected_;
}

}  // namespace engine::ui
