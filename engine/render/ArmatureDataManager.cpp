/*
 * Keeps a map from armature name to its movements, filled from JSON files. Loading takes the
 * "armatures" section from readJsonSection, turns each member into an entry through readMovements
 * and stores it with the file it came from. That file name is what a later removal matches on. A
 * lookup returns a pointer into the map, which dangles once its armature is removed.
 */
#include "engine/render/ArmatureDataManager.h"

#include <cmath>

#include "engine/render/JsonFile.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
std::vector<MovementData> readMovements(const rapidjson::Value& armature, const std::string& file) {
    std::vector<MovementData> movements;
    if (!armature.IsObject()) return movements;
    auto list = armature.FindMember("movements");
    if (list == armature.MemberEnd() || !list->value.IsArray()) return movements;
    for (const auto& entry : list->value.GetArray()) {
        if (!entry.IsObject()) continue;
        MovementData movement;
        movement.name = jsonString(entry, "name");
        const double duration = jsonNumber(entry, "duration", -1);
        // The fallback of -1 sends a missing or non-numeric duration down the same path as a
        // negative one, while 0 passes.
        if (movement.name.empty() || !std::isfinite(duration) || duration < 0) {
            log("%s: a movement needs a name and a duration of at least 0", file.c_str());
            continue;
        }
        movement.duration = static_cast<float>(duration);
        movement.loop = jsonBool(entry, "loop", false);
        movements.push_back(std::move(movement));
    }
    return movements;
}
}  // namespace

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    rapidjson::Document document;
    const rapidjson::Value* armatures = readJsonSection(file, "armatures", document);
    if (!armatures) return false;
    for (const auto& armature : armatures->GetObject()) {
        Entry entry;
        entry.data.name.assign(armature.name.GetString(), armature.name.GetStringLength());
        // A value without a "movements" array still gives an entry, with an empty list.
        entry.data.movements = readMovements(armature.value, file);
        entry.file = file;
        // The assignment replaces the file name too, so removing the earlier file no longer
        // touches this armature.
        armatures_[entry.data.name] = std::move(entry);
    }
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    for (auto it = armatures_.begin(); it != armatures_.end();) {
        it = it->second.file == file ? armatures_.erase(it) : std::next(it);
    }
}

const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto found = armatures_.find(name);
    return found == armatures_.end() ? nullptr : &found->second.data;
}

}  // namespace engine
