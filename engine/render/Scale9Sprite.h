#pragma once

#include <string>

#include "engine/core/Node.h"

namespace engine {

// A picture stretched to any size with its borders (the cap insets) kept. Headless only the sizes
// matter: the content size is the preferred size, at first the picture's own size.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name);

    bool initWithFile(const std::string& file);
    bool initWithSpriteFrameName(const std::string& name);

    const char* typeName() const override { return "Scale9Sprite"; }
    std::string describe() const override;

    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    // The picture's own size, before stretching.
    const Size& getOriginalSize() const { return originalSize_; }
    const std::string& getPictureName() const { return pictureName_; }

private:
    bool initWithPicture(const std::string& name, const Size& size);

    std::string pictureName_;
    Size originalSize_;
    Rect capInsets_;
};

}  // namespace engine
