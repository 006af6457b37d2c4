/*
 * Finds a picture's size by name, asking the sprite frame cache for PLIST pictures and the texture
 * cache for other types; `out` is written only on success, so a failed lookup leaves the caller's
 * value alone.
 */
#include "engine/ui/Picture.h"

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine::ui {

bool Picture::size(Size* out) const {
    if (name.empty()) return false;
    if (type == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!frame) return false;
        *out = frame->getOriginalSize();
        return true;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(name);
    if (!texture) return false;
    *out = texture->getContentSize();
    return true;
}

}  // namespace engine::ui
