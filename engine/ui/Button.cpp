/*
 * Keeps a picture for each state and picks the one to show from the bright style on every query,
 * so no state change has to update anything here. Only the normal picture influences the button's
 * size.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* button = create();
    // The size is adapted here already, through the normal picture.
    if (button) button->loadTextures(normal, pressed, disabled, type);
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

std::string Button::describe() const {
    std::string extra = "picture=\"" + getCurrentPictureName() + "\"";
    if (!titleText_.empty()) extra += " title=\"" + titleText_ + "\"";
    return describeWith(extra);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    normal_ = Picture{name, type};
    Size size;
    // When the picture cannot give a size, the button keeps the one it has.
    if (normal_.size(&size)) adaptSizeTo(size);
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) { pressed_ = Picture{name, type}; }

void Button::loadTextureDisabled(const std::string& name, TextureResType type) { disabled_ = Picture{name, type}; }

// The reference is to a member's name, so loading another picture changes or invalidates it. With
// only "a.png" loaded as normal, all three styles return "a.png".
const std::string& Button::getCurrentPictureName() const {
    switch (getBrightStyle()) {
        case BrightStyle::NONE: return disabled_.empty() ? normal_.name : disabled_.name;
        case BrightStyle::HIGHLIGHT: return pressed_.empty() ? normal_.name : pressed_.name;
        case BrightStyle::NORMAL: break;
    }
    return normal_.name;
}

// The cast is unchecked, so the model must be a Button. A field added to the class has to be
// copied here too, or clones lose it.
void Button::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    const auto* button = static_cast<const Button*>(model);
    normal_ = button->normal_;
    pressed_ = button->pressed_;
    disabled_ = button->disabled_;
    titleText_ = button->titleText_;
    titleFont_ = button->titleFont_;
    titleFontSize_ = button->titleFontSize_;
    titleColor_ = button->titleColor_;
}

}  // namespace engine::ui
