#pragma once

#include <rapidjson/document.h>

#include <string>

#include "engine/services/ServiceInstance.h"

namespace engine {

// Stored settings: a JSON object in "UserDefault.json" under the writable path, read when the
// instance is first used. Every change is written through at once, so a settings change survives
// the process being killed; a missing key, or a value of another type, yields the default.
class UserDefault : public ServiceInstance<UserDefault> {
public:
    std::string getStringForKey(const char* key, const std::string& def = "");
    void setStringForKey(const char* key, const std::string& value);
    int getIntegerForKey(const char* key, int def = 0);
    void setIntegerForKey(const char* key, int value);
    bool getBoolForKey(const char* key, bool def = false);
    void setBoolForKey(const char* key, bool value);
    float getFloatForKey(const char* key, float def = 0);
    void setFloatForKey(const char* key, float value);
    void deleteValueForKey(const char* key);

    // Writes the settings to the file (a temporary file renamed over it, so a crash mid-write
    // leaves the previous settings); false when that failed.
    bool flush();

    static const char* const FILE_NAME;

private:
    friend class ServiceInstance<UserDefault>;
    UserDefault();
    ~UserDefault() = default;

    const rapidjson::Value* find(const char* key) const;
    void store(const char* key, rapidjson::Value value);

    std::string path_;
    rapidjson::Document settings_;
};

}  // namespace engine
