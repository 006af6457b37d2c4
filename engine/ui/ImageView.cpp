/*
 * Shows a single picture and passes its size on to the widget when it is loaded.
 */
#include "engine/ui/ImageView.h"

namespace engine::ui {

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    ImageView* image = create();
    if (image) image->loadTexture(name, type);
    return image;
}

std::string ImageView::describe() const { return describeWith("picture=\"" + picture_.name + "\""); }

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    picture_ = Picture{name, type};
    Size size;
    // If the size cannot be determined, the current one stays.
    if (picture_.size(&size)) adaptSizeTo(size);
}

void ImageView::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    // The cast is unchecked: the model has to be an ImageView.
    picture_ = static_cast<const ImageView*>(model)->picture_;
}

}  // namespace engine::ui
