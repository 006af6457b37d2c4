#pragma once

#include "engine/render/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

using TextHAlignment = Label::TextHAlignment;
using TextVAlignment = Label::TextVAlignment;

// A line or block of text in a system font. Its size is what the text measures (or the text area,
// when one is set) unless an explicit size is set.
class Text : public Widget {
public:
    ENGINE_CREATE_FUNC(Text)
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    ~Text() override;
    bool init() override;
    const char* typeName() const override { return "Text"; }
    std::string describe() const override;

    void setString(const std::string& text);
    const std::string& getString() const { return string_; }
    // In UTF-8 code points.
    std::size_t getStringLength() const;
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    // A zero size means the text takes the room it needs.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return areaSize_; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return hAlignment_; }
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const { return vAlignment_; }

    // The label that measures the text (not part of the scene graph).
    Label* getVirtualRenderer() const { return label_; }

protected:
    Widget* createCloneInstance() const override { return Text::create(); }
    void copySpecialProperties(const Widget* model) override;
    // What the label shows; a text field shows its placeholder or password marks instead.
    virtual std::string displayedString() const { return string_; }
    // Hands the current settings to the label and takes its size.
    void refresh();

private:
    Label* label_ = nullptr;
    std::string string_;
    std::string fontName_ = "Arial";
    float fontSize_ = 10.f;
    Color4B textColor_;
    Size areaSize_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
};

}  // namespace engine::ui
