/*
 * Loads sprite sheets into a map from frame name to a retained frame and the sheet it came from. A
 * second map lists the names each sheet added, which tells whether a sheet is loaded and which
 * names to check when it is removed. As a later sheet can take over a name, the sheet stored in
 * the entry decides what a removal deletes. The cache holds one reference per entry, taken in
 * addFrame.
 */
#include "engine/render/SpriteFrameCache.h"

#include <cmath>

#include "engine/render/JsonFile.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
// A rectangle with finite, non-negative numbers for all four of x, y, w, h.
bool readFrameRect(const rapidjson::Value& entry, Rect& rect) {
    if (!entry.IsObject()) return false;
    // The fallback of -1 makes an absent number fail the check below; zero passes, even for a
    // width or height.
    const double x = jsonNumber(entry, "x", -1), y = jsonNumber(entry, "y", -1);
    const double w = jsonNumber(entry, "w", -1), h = jsonNumber(entry, "h", -1);
    for (double v : {x, y, w, h}) {
        if (!std::isfinite(v) || v < 0) return false;
    }
    rect = Rect(float(x), float(y), float(w), float(h));
    return true;
}
}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetFile) {
    if (isSpriteFramesWithFileLoaded(sheetFile)) return true;
    rapidjson::Document sheet;
    const rapidjson::Value* frames = readJsonSection(sheetFile, "frames", sheet);
    if (!frames) return false;
    const std::string textureName = jsonString(sheet, "texture");
    if (FileUtils::getInstance()->isFileExist(textureName)) TextureCache::getInstance()->addImage(textureName);

    // Creating the list marks the sheet as loaded, even when it ends up empty because each
    // rectangle was refused.
    std::vector<std::string>& added = frameNamesBySheet_[sheetFile];
    for (auto& entry : frames->GetObject()) {
        const std::string name(entry.name.GetString(), entry.name.GetStringLength());
        Rect rect;
        if (!readFrameRect(entry.value, rect)) {
            log("sprite sheet %s: frame %s has no valid rectangle", sheetFile.c_str(), name.c_str());
            continue;
        }
        SpriteFrame* frame = SpriteFrame::create(textureName, rect, jsonBool(entry.value, "rotated", false));
        if (!frame) continue;
        addFrame(frame, name, sheetFile);
        added.push_back(name);
    }
    return true;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.frame;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) { addFrame(frame, name, ""); }

void SpriteFrameCache::addFrame(SpriteFrame* frame, const std::string& name, const std::string& sheet) {
    if (!frame) return;
    // Retained before the old entry is released, so adding the same frame again under its name
    // cannot destroy it.
    frame->retain();
    frame->name_ = name;
    auto [slot, inserted] = frames_.emplace(name, Entry{frame, sheet});
    // When sheets A and B both define a name, B's frame takes the slot. Removing A then leaves it,
    // and removing B deletes it without bringing A's back.
    if (!inserted) {
        slot->second.frame->release();
        slot->second = Entry{frame, sheet};
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& sheetFile) const {
    return frameNamesBySheet_.count(sheetFile) != 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetFile) {
    auto sheet = frameNamesBySheet_.find(sheetFile);
    if (sheet == frameNamesBySheet_.end()) return;
    for (const std::string& name : sheet->second) {
        // A frame that another sheet or addSpriteFrame has replaced since stays.
        auto found = frames_.find(name);
        if (found != frames_.end() && found->second.sheet == sheetFile) {
            found->second.frame->release();
            frames_.erase(found);
        }
    }
    // Erased only after the loop, which walks this very list; from here on the sheet can be loaded
    // again.
    frameNamesBySheet_.erase(sheet);
}

void SpriteFrameCache::removeSpriteFrames() {
    // The map holds plain pointers, so clearing it alone would leave the references taken in
    // addFrame unreleased.
    for (auto& entry : frames_) entry.second.frame->release();
    frames_.clear();
    frameNamesBySheet_.clear();
}

}  // namespace engine
