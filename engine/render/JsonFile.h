#pragma once

#include <string>

#include <rapidjson/document.h>

namespace engine {

// Reads a JSON resource through FileUtils (so search paths and the decode hook apply); false when
// the file is missing or is not JSON with an object at the top.
bool readJsonFile(const std::string& file, rapidjson::Document& document);

// The object member `key` of a JSON resource (kept in `document`); null when the file is missing,
// not JSON, or lacks that object.
const rapidjson::Value* readJsonSection(const std::string& file, const char* key, rapidjson::Document& document);

// A member of an object as a number or a text, or `fallback` when it is absent or of another type.
double jsonNumber(const rapidjson::Value& object, const char* key, double fallback);
std::string jsonString(const rapidjson::Value& object, const char* key, const std::string& fallback = "");
bool jsonBool(const rapidjson::Value& object, const char* key, bool fallback);
// A member that is itself an object, or null.
const rapidjson::Value* jsonObject(const rapidjson::Value& object, const char* key);

}  // namespace engine
