/*
 * Shows a string through a system font label that is used for measuring. Each setter stores its
 * value and calls refresh, which hands every setting to the label and adapts the widget's size to
 * the result. The label is created in init, so the setters must not be called before init has
 * succeeded.
 */
#include "engine/ui/Text.h"


#include "engine/ui/Utf8.h"

namespace engine::ui {

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* widget = create();
    if (!widget) return nullptr;
    // Font and size are stored directly, so that setString refreshes the label just once with all
    // three values.
    widget->fontName_ = fontName;
    widget->fontSize_ = fontSize;
    widget->setString(text);
    return widget;
}

Text::~Text() {
    // Matches the retain in init; label_ is null if init failed early.
    if (label_) label_->release();
}

bool Text::init() {
    if (!Widget::init()) return false;
    label_ = Label::createWithSystemFont("", fontName_, fontSize_);
    if (!label_) return false;
    label_->retain();
    refresh();
    return true;
}

std::string Text::describe() const { return describeWith("text=\"" + string_ + "\""); }

void Text::setString(const std::string& text) {
    string_ = text;
    refresh();
}

std::size_t Text::getStringLength() const { return utf8::length(string_); }

void Text::setFontName(const std::string& name) {
    fontName_ = name;
    refresh();
}

void Text::setFontSize(float size) {
    fontSize_ = size;
    refresh();
}

void Text::setTextColor(const Color4B& color) {
    textColor_ = color;
    refresh();
}

void Text::setTextAreaSize(const Size& size) {
    areaSize_ = size;
    refresh();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    hAlignment_ = alignment;
    refresh();
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    vAlignment_ = alignment;
    refresh();
}

void Text::refresh() {
    label_->setSystemFontName(fontName_);
    label_->setSystemFontSize(fontSize_);
    label_->setTextColor(textColor_);
    label_->setDimensions(areaSize_.width, areaSize_.height);
    label_->setAlignment(hAlignment_, vAlignment_);
    // Goes through the virtual displayedString, so a subclass can show something other than
    // string_, while getString and getStringLength still answer for the stored text.
    label_->setString(displayedString());
    adaptSizeTo(label_->getContentSize());
}

void Text::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    const auto* text = static_cast<const Text*>(model);
    string_ = text->string_;
    fontName_ = text->fontName_;
    fontSize_ = text->fontSize_;
    textColor_ = text->textColor_;
    areaSize_ = text->areaSize_;
    hAlignment_ = text->hAlignment_;
    vAlignment_ = text->vAlignment_;
    // One refresh after all fields are copied; the clone keeps its own label.
    refresh();
}

}  // namespace engine::ui
