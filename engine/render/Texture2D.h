#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

// An image known by its path and pixel size. Headless, no pixels are held.
class Texture2D : public Ref {
public:
    static Texture2D* create(const std::string& path, int pixelsWide, int pixelsHigh);

    const Size& getContentSize() const { return contentSize_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    // The full path the image was read from.
    const std::string& getPath() const { return path_; }

private:
    Texture2D() = default;

    std::string path_;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    Size contentSize_;
};

}  // namespace engine
