#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/Sprite.h"

// Whether `point` (in the parent's space) lies on a picture drawn at `position` with the picture's
// own scale and anchor: how cells and buff positions answer a tap on their top item.
inline bool pictureContains(const engine::Vec2& position, const engine::Sprite* picture, const engine::Vec2& point) {
    if (!picture) return false;
    const engine::Size size(picture->getContentSize().width * picture->getScaleX(),
                            picture->getContentSize().height * picture->getScaleY());
    const engine::Vec2 anchor = picture->getAnchorPoint();
    const engine::Rect box(position.x - anchor.x * size.width, position.y - anchor.y * size.height, size.width,
                           size.height);
    return box.containsPoint(point);
}
