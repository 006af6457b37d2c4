/*
 * Loads JSON files whose top level is an object and reads typed members from them. readJsonSection
 * builds on readJsonFile and jsonObject, and the small readers return a fallback instead of
 * failing.
 */
#include "engine/render/JsonFile.h"

#include "engine/services/BoundedJson.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

namespace engine {

bool readJsonFile(const std::string& file, rapidjson::Document& document) {
    const std::string text = FileUtils::getInstance()->getDataFromFile(file);
    // A missing and an empty file look the same here, and both return without a log line.
    if (text.empty()) return false;
    if (!parseBoundedJson(text.data(), text.size(), document) || !document.IsObject()) {
        log("%s is not a JSON object (offset %zu)", file.c_str(), document.GetErrorOffset());
        return false;
    }
    return true;
}

// The result points into document, so the caller must keep that alive and unchanged while using
// it.
const rapidjson::Value* readJsonSection(const std::string& file, const char* key, rapidjson::Document& document) {
    if (!readJsonFile(file, document)) return nullptr;
    const rapidjson::Value* section = jsonObject(document, key);
    if (!section) log("%s has no \"%s\" object", file.c_str(), key);
    return section;
}

double jsonNumber(const rapidjson::Value& object, const char* key, double fallback) {
    // FindMember needs a JSON object, so callers check the type of nested values first.
    auto member = object.FindMember(key);
    // Integers are accepted and converted, but a number in quotes, such as "0.5", gives the
    // fallback.
    return member != object.MemberEnd() && member->value.IsNumber() ? member->value.GetDouble() : fallback;
}

std::string jsonString(const rapidjson::Value& object, const char* key, const std::string& fallback) {
    auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString()) return fallback;
    // The explicit length keeps text after an embedded null character.
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

bool jsonBool(const rapidjson::Value& object, const char* key, bool fallback) {
    auto member = object.FindMember(key);
    // Only true and false count; 1 or "true" gives the fallback.
    return member != object.MemberEnd() && member->value.IsBool() ? member->value.GetBool() : fallback;
}

const rapidjson::Value* jsonObject(const rapidjson::Value& object, const char* key) {
    auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsObject() ? &member->value : nullptr;
}

}  // namespace engine
