/*
 * Declares a widget that keeps both a label and the settings it was built from. setProperty
 * replaces them all together, setString changes the text alone, and a clone uses the stored
 * settings to build a label of its own.
 */
#pragma once

#include "engine/render/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// Digits and symbols from a character-map picture of equal cells.
class TextAtlas : public Widget {
public:
    ENGINE_CREATE_FUNC(TextAtlas)
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startChar);
    ~TextAtlas() override;
    const char* typeName() const override { return "TextAtlas"; }
    std::string describe() const override;

    // `startChar` is the character of the map's first cell.
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return string_; }
    const std::string& getCharMapFile() const { return charMapFile_; }
    // Null as long as no character map is set.
    Label* getVirtualRenderer() const { return label_; }

protected:
    Widget* createCloneInstance() const override { return TextAtlas::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    // Retained by this widget through hold and released in the destructor.
    Label* label_ = nullptr;
    std::string string_;
    std::string charMapFile_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    // Kept whole for cloning, though only its first byte selects the first cell.
    std::string startChar_;
};

}  // namespace engine::ui
