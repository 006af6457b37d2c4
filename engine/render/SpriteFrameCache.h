#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/services/ServiceInstance.h"

namespace engine {

// Every picture of the loaded sprite sheets by frame name. A sheet is a JSON file:
//   {"texture": "game/game.png",
//    "frames": {"game/gezibg.png": {"x": 0, "y": 0, "w": 80, "h": 80, "rotated": false}, ...}}
// Frame names are used exactly as written, so they carry their folder prefix. The sheet's image
// is put into the texture cache when the file exists; the frames do not need it, their sizes
// come from the rectangles.
class SpriteFrameCache : public ServiceInstance<SpriteFrameCache> {
public:
    // False when the sheet is missing or not a sheet. Loading a sheet again changes nothing.
    bool addSpriteFramesWithFile(const std::string& sheetFile);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Replaces any frame of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    bool isSpriteFramesWithFileLoaded(const std::string& sheetFile) const;
    // Removes the frames the sheet added that are still in the cache under their names.
    void removeSpriteFramesFromFile(const std::string& sheetFile);
    void removeSpriteFrames();
    std::size_t frameCount() const { return frames_.size(); }

private:
    friend class ServiceInstance<SpriteFrameCache>;
    SpriteFrameCache() = default;
    ~SpriteFrameCache() { removeSpriteFrames(); }

    struct Entry {
        SpriteFrame* frame;  // retained
        std::string sheet;   // the sheet that added it, "" for addSpriteFrame
    };
    void addFrame(SpriteFrame* frame, const std::string& name, const std::string& sheet);

    std::unordered_map<std::string, Entry> frames_;  // looked up for every frame an animation shows
    std::map<std::string, std::vector<std::string>> frameNamesBySheet_;
};

}  // namespace engine
