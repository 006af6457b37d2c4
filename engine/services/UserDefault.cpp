/*
 * Holds the settings as one JSON document in memory: getters read from it, and setters change it
 * and then rewrite the whole file. The path is fixed at construction, so the writable path has to
 * be set on FileUtils before the first use of this service.
 */
#include "engine/services/UserDefault.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>

#include "engine/services/FileUtils.h"

namespace engine {

const char* const UserDefault::FILE_NAME = "UserDefault.json";

UserDefault::UserDefault() : path_(FileUtils::getInstance()->getWritablePath() + FILE_NAME) {
    std::string text = FileUtils::getInstance()->getDataFromFile(path_);
    settings_.Parse<rapidjson::kParseNanAndInfFlag>(text.data(), text.size());
    // A missing or damaged file starts empty settings rather than failing.
    if (settings_.HasParseError() || !settings_.IsObject()) settings_.SetObject();
}

// Returns null for a null key as well as a missing one, so the getters need only one test before
// checking the type. The pointer is into the document and is good only until the next change.
const rapidjson::Value* UserDefault::find(const char* key) const {
    if (!key) return nullptr;
    auto member = settings_.FindMember(key);
    return member == settings_.MemberEnd() ? nullptr : &member->value;
}

// Assigning or adding moves the value out of the parameter. Any text in it must come from the
// document's own allocator, because the document keeps it.
void UserDefault::store(const char* key, rapidjson::Value value) {
    if (!key) return;
    auto member = settings_.FindMember(key);
    if (member != settings_.MemberEnd()) {
        member->value = value;
    } else {
        // The key is copied into the document, so the caller's string need not outlive the call.
        settings_.AddMember(rapidjson::Value(key, settings_.GetAllocator()), value,
                            settings_.GetAllocator());
    }
    flush();
}

std::string UserDefault::getStringForKey(const char* key, const std::string& def) {
    const rapidjson::Value* value = find(key);
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength())
                                      : def;
}

void UserDefault::setStringForKey(const char* key, const std::string& value) {
    store(key, rapidjson::Value(value.data(), static_cast<rapidjson::SizeType>(value.size()),
                                settings_.GetAllocator()));
}

int UserDefault::getIntegerForKey(const char* key, int def) {
    const rapidjson::Value* value = find(key);
    // Only whole numbers that fit an int count: a stored 2.0 or 3000000000 yields the default.
    return value && value->IsInt() ? value->GetInt() : def;
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    store(key, rapidjson::Value(value));
}

bool UserDefault::getBoolForKey(const char* key, bool def) {
    const rapidjson::Value* value = find(key);
    return value && value->IsBool() ? value->GetBool() : def;
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    store(key, rapidjson::Value(value));
}

float UserDefault::getFloatForKey(const char* key, float def) {
    const rapidjson::Value* value = find(key);
    return value && value->IsNumber() ? value->GetFloat() : def;
}

void UserDefault::setFloatForKey(const char* key, float value) {
    // Widening to double is exact, so the float read back equals the one stored.
    store(key, rapidjson::Value(static_cast<double>(value)));
}

void UserDefault::deleteValueForKey(const char* key) {
    // An absent key returns early and causes no file write.
    if (!key || !settings_.HasMember(key)) return;
    settings_.EraseMember(key);
    flush();
}

bool UserDefault::flush() {
    // Non-finite floats are written too (and read back), so one of them cannot make the file
    // unreadable.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                      rapidjson::CrtAllocator, rapidjson::kWriteNanAndInfFlag>
        writer(buffer);
    if (!settings_.Accept(writer)) return false;

    FileUtils* files = FileUtils::getInstance();
    // The temporary file sits beside the real one, so the rename stays within one folder.
    std::string temporary = path_ + ".tmp";
    if (files->writeStringToFile(std::string(buffer.GetString(), buffer.GetSize()), temporary) &&
        std::rename(temporary.c_str(), path_.c_str()) == 0) {
        return true;
    }
    files->removeFile(temporary);
    return false;
}

}  // namespace engine
