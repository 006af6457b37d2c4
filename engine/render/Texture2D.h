#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

// What a drawing surface decoded of an image, kept by the image's texture so that it lives as
// long as the texture cache keeps the image.
class DecodedImage {
public:
    virtual ~DecodedImage() = default;
};

// An image known by its path and pixel size. Headless, no pixels are held; a drawing surface
// keeps its decoded image here, one per surface.
class Texture2D : public Ref {
public:
    static Texture2D* create(const std::string& path, int pixelsWide, int pixelsHigh);

    const Size& getContentSize() const { return contentSize_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    // The full path the image was read from.
    const std::string& getPath() const { return path_; }

    DecodedImage* getDecoded(const void* surface) const;
    void setDecoded(const void* surface, std::unique_ptr<DecodedImage> image);
    void forgetDecoded(const void* surface) { decoded_.erase(surface); }

private:
    Texture2D() = default;

    std::string path_;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    Size contentSize_;
    std::map<const void*, std::unique_ptr<DecodedImage>> decoded_;
};

}  // namespace engine
