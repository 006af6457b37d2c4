#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

// A named rectangle of an image. Its size is the picture's size; the image itself is only named.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& textureName, const Rect& rect, bool rotated = false);

    const Rect& getRect() const { return rect_; }
    Size getOriginalSize() const { return rect_.size; }
    const std::string& getTextureName() const { return textureName_; }
    // Its key in the sprite frame cache; "" for a frame that was never added there.
    const std::string& getName() const { return name_; }
    bool isRotated() const { return rotated_; }

private:
    friend class SpriteFrameCache;
    SpriteFrame() = default;

    std::string textureName_;
    std::string name_;
    Rect rect_;
    bool rotated_ = false;
};

}  // namespace engine
