#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace engine {

// Where a named picture lies: the image file, the rectangle in it and whether the sheet turned it.
struct PictureSource {
    std::string imagePath;
    Rect rect;
    bool rotated = false;

    // A sheet frame by name, else an image file; false when neither is known.
    static bool find(const std::string& name, bool preferFrame, PictureSource* out);
};

}  // namespace engine
