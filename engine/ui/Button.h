#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A button with three pictures: normal, pressed (while a finger is on it or in the highlighted
// style) and disabled (dimmed: not bright, or disabled). Its size is the normal picture's unless
// an explicit size is set. Touch is on from creation.
class Button : public Widget {
public:
    ENGINE_CREATE_FUNC(Button)
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;
    const char* typeName() const override { return "Button"; }
    std::string describe() const override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalTextureName() const { return normal_.name; }
    const std::string& getPressedTextureName() const { return pressed_.name; }
    const std::string& getDisabledTextureName() const { return disabled_.name; }
    // The picture the current state shows (a missing pressed or disabled picture shows the normal one).
    const std::string& getCurrentPictureName() const;

    void setTitleText(const std::string& text) { titleText_ = text; }
    const std::string& getTitleText() const { return titleText_; }
    void setTitleFontName(const std::string& font) { titleFont_ = font; }
    const std::string& getTitleFontName() const { return titleFont_; }
    void setTitleFontSize(float size) { titleFontSize_ = size; }
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(const Color3B& color) { titleColor_ = color; }
    const Color3B& getTitleColor() const { return titleColor_; }

protected:
    Widget* createCloneInstance() const override { return Button::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    Picture normal_, pressed_, disabled_;
    std::string titleText_;
    std::string titleFont_;
    float titleFontSize_ = 14.f;
    Color3B titleColor_;
};

}  // namespace engine::ui
