#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/services/ServiceInstance.h"

namespace engine {

// One named movement of a skeletal animation.
struct MovementData {
    std::string name;
    float duration = 0.f;  // seconds of one pass
    bool loop = false;
};

struct ArmatureData {
    std::string name;
    std::vector<MovementData> movements;  // in file order
};

// The skeletal animations known by armature name, from exported files of our own JSON format:
//   {"armatures": {"NewAnimation": {"movements": [{"name": "run", "duration": 0.5, "loop": false}]}}}
// A movement without a name or with a negative or missing duration is left out.
class ArmatureDataManager : public ServiceInstance<ArmatureDataManager> {
public:
    // False when the file is missing or has no "armatures" object. Loading a file again reads it
    // anew; an armature of the same name as an earlier one replaces it.
    bool addArmatureFileInfo(const std::string& file);
    // Forgets the armatures that the file added and no later file replaced.
    void removeArmatureFileInfo(const std::string& file);
    // Null when no loaded file defines it.
    const ArmatureData* getArmatureData(const std::string& name) const;

private:
    friend class ServiceInstance<ArmatureDataManager>;
    ArmatureDataManager() = default;
    ~ArmatureDataManager() = default;

    struct Entry {
        ArmatureData data;
        std::string file;
    };
    std::map<std::string, Entry> armatures_;
};

}  // namespace engine
