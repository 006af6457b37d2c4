#pragma once

#include "engine/render/SpriteFrameCache.h"

// The home screens' own pictures (lanterns, stars, badges, energy icons, tabs, medals), loaded
// by whichever home screen comes first: the level popup also opens over a battle.
inline void loadHomeSheet() {
    static constexpr const char* kSheet = "ui/ui_home.plist";
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (!frames->isSpriteFramesWithFileLoaded(kSheet)) frames->addSpriteFramesWithFile(kSheet);
}
