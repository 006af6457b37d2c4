#pragma once

#include "engine/render/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// Text in a bitmap font (.fnt); sized by the font's metrics. A missing font shows nothing and
// measures (0, 0), but the text is kept.
class TextBMFont : public Widget {
public:
    ENGINE_CREATE_FUNC(TextBMFont)
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    ~TextBMFont() override;
    const char* typeName() const override { return "TextBMFont"; }
    std::string describe() const override;

    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    void setString(const std::string& text);
    const std::string& getString() const { return string_; }
    // Null while no font could be loaded.
    Label* getVirtualRenderer() const { return label_; }

protected:
    Widget* createCloneInstance() const override { return TextBMFont::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    void replaceLabel(Label* label);

    Label* label_ = nullptr;
    std::string fntFile_;
    std::string string_;
};

}  // namespace engine::ui
