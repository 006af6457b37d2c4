/*
 * Sizes a widget to a label built from a bitmap font file. setFntFile replaces the label, and
 * setString updates the present one.
 */
#include "engine/ui/TextBMFont.h"

#include "engine/ui/RetainedLabel.h"

namespace engine::ui {

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    TextBMFont* widget = create();
    if (!widget) return nullptr;
    // Stored first, because setFntFile creates the label with string_.
    widget->string_ = text;
    widget->setFntFile(fntFile);
    return widget;
}

TextBMFont::~TextBMFont() { hold(&label_, nullptr); }

std::string TextBMFont::describe() const {
    return describeWith("fnt=\"" + fntFile_ + "\" text=\"" + string_ + "\"");
}

void TextBMFont::setFntFile(const std::string& fntFile) {
    fntFile_ = fntFile;
    hold(&label_, fntFile.empty() ? nullptr : Label::createWithBMFont(fntFile, string_));
    // An empty file name drops the label and adapts to an empty size.
    adaptSizeTo(label_ ? label_->getContentSize() : Size());
}

void TextBMFont::setString(const std::string& text) {
    string_ = text;
    // Without a label the text waits in string_ until a font is set.
    if (!label_) return;
    label_->setString(text);
    adaptSizeTo(label_->getContentSize());
}

void TextBMFont::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    const auto* text = static_cast<const TextBMFont*>(model);
    string_ = text->string_;
    setFntFile(text->fntFile_);
}

}  // namespace engine::ui
