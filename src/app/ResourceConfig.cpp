/*
 * Knows the sprite sheets and sounds to load and hands them out as lists of paths. The constructor
 * turns the folder table into one pattern per sheet with an open extension; the picture list and
 * the plist list are both filled in from these patterns, so they match entry by entry.
 * bindAllPlistFile() registers the plists with the sprite frame cache. A new sheet needs only a
 * name in the table.
 */
#include "app/ResourceConfig.h"

#include <set>

#include "base/PathConfig.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

struct SheetFolder {
    // A reference, not a copy: the string it is bound to must outlive the table.
    const std::string& folder;
    std::vector<const char*> names;
};

// cube324 and cube520 are listed twice; they are loaded and bound once.
const std::vector<SheetFolder>& sheetFolders() {
    static const std::vector<SheetFolder> folders = {
        {PathConfig::RES_GAME,
         {"clicklight", "cube251", "cube324", "cube520", "cube200", "cube201", "cube202", "cube203", "cube204",
          "cube205", "cube301", "cube311", "cube321", "cube322", "cube323", "cube324", "cube331", "cube332",
          "cube501", "cube502", "cube503", "cube504", "cube520", "cube_super", "zhandoutanchuzi", "game_bg",
          "item_together", "button_texiao"}},
        {PathConfig::RES_DISMISS_EFFECT, {"colorcat", "hengpai", "normal", "qunbao", "baoziguang"}},
        {PathConfig::RES_UI,
         {"ui_icon1", "ui_icon2", "ui_button", "ui_CommonDlg", "ui_ab", "ui_bcde", "ui_f", "ui_ghi", "ui_kl",
          "ui_mnprstxz", "ui_s"}},
        {PathConfig::RES_ANIMATION, {"djshouji", "paopao", "xing", "huoyan", "animation_ui"}},
    };
    return folders;
}

// Shared by the constructor, which appends it, and withExtension(), which replaces it; the length
// 2 used there belongs to this text.
const char* const kExtensionSlot = "%s";

}  // namespace

ResourceConfig::ResourceConfig() {
    for (const SheetFolder& folder : sheetFolders()) {
        for (const char* name : folder.names) sheetPatterns_.push_back(folder.folder + name + "." + kExtensionSlot);
    }
}

std::vector<std::string> ResourceConfig::withExtension(const std::string& extension) const {
    std::vector<std::string> paths;
    // A copy on purpose, since the pattern itself must keep its slot for the next call.
    for (std::string path : sheetPatterns_) {
        // Each pattern ends with the slot, so the search from the back always finds it:
        // "cube200.%s" becomes "cube200.png" or "cube200.plist".
        path.replace(path.rfind(kExtensionSlot), 2, extension);
        paths.push_back(path);
    }
    return paths;
}

// Names listed twice in the table come out twice here.
std::vector<std::string> ResourceConfig::getAllResourceList() const { return withExtension("png"); }

std::vector<std::string> ResourceConfig::getAllPlistList() const { return withExtension("plist"); }

void ResourceConfig::bindAllPlistFile() const {
    std::set<std::string> bound;
    for (const std::string& sheet : getAllPlistList()) {
        // insert() reports false in `second` for a path already in the set, so a repeated sheet is
        // skipped and the first mention sets the order.
        if (bound.insert(sheet).second) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
}

// Full file names, independent of the sheet patterns and their extension slot.
std::vector<std::string> ResourceConfig::getAllBGSoundList() const {
    return {PathConfig::RES_SOUND + "beijingzhuti.mp3", PathConfig::RES_SOUND + "gamebgsound.mp3"};
}

// "tongyongxiaochu_%d.mp3" stays unexpanded: no file has that name, so preloading skips it.
std::vector<std::string> ResourceConfig::getAllEffectSoundList() const {
    return {PathConfig::RES_SOUND + "tongyongxiaochu_%d.mp3", PathConfig::RES_SOUND + "chuangjianbao.mp3"};
}
