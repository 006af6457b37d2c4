#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// One picture; its size is the picture's unless an explicit size is set.
class ImageView : public Widget {
public:
    ENGINE_CREATE_FUNC(ImageView)
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const char* typeName() const override { return "ImageView"; }
    std::string describe() const override;

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureName() const { return picture_.name; }

protected:
    Widget* createCloneInstance() const override { return ImageView::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    Picture picture_;
};

}  // namespace engine::ui
