#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A picture a widget shows: a sheet frame or an image file, by name. Headless nothing is drawn;
// the picture gives the widget its size and is what the scene dump and the desktop host show.
struct Picture {
    std::string name;
    TextureResType type = TextureResType::PLIST;

    bool empty() const { return name.empty(); }
    // The frame's original size or the image's size; false (and no size) when it cannot be found.
    bool size(Size* out) const;
};

}  // namespace engine::ui
