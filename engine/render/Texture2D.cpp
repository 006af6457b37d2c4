/*
 * Describes an image by path and pixel size and keeps decoded images per surface. The surface
 * pointer serves only as a lookup key here.
 */
#include "engine/render/Texture2D.h"

namespace engine {

Texture2D* Texture2D::create(const std::string& path, int pixelsWide, int pixelsHigh) {
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture) return nullptr;
    texture->path_ = path;
    texture->pixelsWide_ = pixelsWide;
    texture->pixelsHigh_ = pixelsHigh;
    texture->contentSize_ = Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    texture->autorelease();
    return texture;
}

DecodedImage* Texture2D::getDecoded(const void* surface) const {
    auto found = decoded_.find(surface);
    return found == decoded_.end() ? nullptr : found->second.get();
}

void Texture2D::setDecoded(const void* surface, std::unique_ptr<DecodedImage> image) {
    // Replaces an earlier image for the same surface, so a pointer obtained from getDecoded before
    // this must not be used afterwards.
    decoded_[surface] = std::move(image);
}

}  // namespace engine
