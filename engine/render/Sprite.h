#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A node showing one picture: a sprite frame or a whole image. Its content size is the
// picture's size. Asking for a picture that does not exist gives null from the create
// functions and leaves the current picture in place in the setters.
class Sprite : public Node {
public:
    ENGINE_CREATE_FUNC(Sprite)
    // An image file, through the texture cache.
    static Sprite* create(const std::string& file);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture);

    const char* typeName() const override { return "Sprite"; }
    std::string describe() const override;

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    // The frame shown, or null when the sprite shows a whole image or nothing.
    SpriteFrame* getSpriteFrame() const { return frame_; }
    void setTexture(const std::string& file);
    void setTexture(Texture2D* texture);
    // The image the picture lies on; null when nothing is shown or a frame's image is not loaded.
    Texture2D* getTexture() const { return texture_; }
    // The frame's name (its image's name for a frame outside the cache) or the image file.
    const std::string& getPictureName() const { return pictureName_; }

private:
    void show(SpriteFrame* frame, Texture2D* texture, const std::string& pictureName, const Size& size);

    SpriteFrame* frame_ = nullptr;
    Texture2D* texture_ = nullptr;
    std::string pictureName_;
};

}  // namespace engine
