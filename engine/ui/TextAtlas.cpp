/*
 * Builds a label from a character map and sizes the widget to it. Creation and cloning both go
 * through setProperty, which replaces the label, while setString reuses the one at hand.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/ui/RetainedLabel.h"

namespace engine::ui {

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startChar) {
    TextAtlas* widget = create();
    if (widget) widget->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return widget;
}

TextAtlas::~TextAtlas() { hold(&label_, nullptr); }

std::string TextAtlas::describe() const {
    return describeWith("charmap=\"" + charMapFile_ + "\" text=\"" + string_ + "\"");
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, const std::string& startChar) {
    string_ = text;
    charMapFile_ = charMapFile;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    // Only the first byte counts, taken as unsigned so that values above 127 do not turn negative.
    // "0" gives 48, and an empty string gives 0.
    const int first = startChar.empty() ? 0 : static_cast<unsigned char>(startChar[0]);
    // Without a map there is no label, and the size adapted to below is an empty one.
    hold(&label_, charMapFile.empty() ? nullptr : Label::createWithCharMap(charMapFile, itemWidth, itemHeight, first));
    if (label_) label_->setString(text);
    adaptSizeTo(label_ ? label_->getContentSize() : Size());
}

void TextAtlas::setString(const std::string& text) {
    string_ = text;
    // The text is still stored, so describe and clones carry it.
    if (!label_) return;
    label_->setString(text);
    adaptSizeTo(label_->getContentSize());
}

void TextAtlas::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    const auto* atlas = static_cast<const TextAtlas*>(model);
    setProperty(atlas->string_, atlas->charMapFile_, atlas->itemWidth_, atlas->itemHeight_, atlas->startChar_);
}

}  // namespace engine::ui
