#pragma once

#include <string>
#include <vector>

#include "base/Singleton.h"

// The sprite sheets the game loads once, at the login screen, and the sounds it preloads.
class ResourceConfig : public Singleton<ResourceConfig> {
public:
    // The sheet images ("game/clicklight.png", ...), in list order.
    std::vector<std::string> getAllResourceList() const;
    // The sheet descriptions ("game/clicklight.plist", ...), in list order.
    std::vector<std::string> getAllPlistList() const;
    // Puts every sheet's frames into the sprite-frame cache, each sheet once.
    void bindAllPlistFile() const;

    std::vector<std::string> getAllBGSoundList() const;
    std::vector<std::string> getAllEffectSoundList() const;

private:
    friend class Singleton<ResourceConfig>;
    ResourceConfig();
    std::vector<std::string> withExtension(const std::string& extension) const;

    std::vector<std::string> sheetPatterns_;  // folder + name + ".%s"
};
