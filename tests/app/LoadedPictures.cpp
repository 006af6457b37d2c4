#include "app/LoadedPictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

#include "app/ResourceConfig.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

// The sheets screens load for themselves besides the game's list: the home screens' sheet
// (home/HomeSheet.h), the login screen's flame (net/login/LoginLayer.cpp) and the feature screens'
// sheet (features/FeatureWidgets.cpp).
const char* const kScreenSheets[] = {"ui/ui_home.plist", "animation/huoyan.plist", "ui/ui_features.plist"};

}  // namespace

LoadedPictures::LoadedPictures(std::string resourceDir) : res_(std::move(resourceDir)) {
    ResourceConfig::getInstance()->bindAllPlistFile();
    for (const char* sheet : kScreenSheets)
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
}

bool LoadedPictures::hasFrame(const std::string& name) const {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
}

// A bitmap font counts only with its glyph page beside it.
bool LoadedPictures::hasFile(const std::string& name) const {
    const std::string path = res_ + "/" + name;
    if (!std::ifstream(path).good()) return false;
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".fnt") != 0) return true;
    engine::BMFontConfiguration font;
    if (!font.loadFile(path)) return false;
    return std::ifstream(path.substr(0, path.rfind('/') + 1) + font.getPageFile()).good();
}
