/*
 * Loads a JSON table and reads typed fields out of its rows. The keyed readers find their value
 * through member, and integerOf decides for the integer, bool and text-or-integer readers which
 * numbers count as integers. Since most readers write only on success, a caller sets its defaults
 * first and then reads over them.
 */
#include "data/TableFile.h"

#include "data/DataText.h"
#include "engine/services/BoundedJson.h"
#include "engine/services/FileUtils.h"

namespace TableFile {

namespace {

const rapidjson::Value* member(const rapidjson::Value& row, const char* key) {
    if (!row.IsObject()) return nullptr;
    const auto found = row.FindMember(key);
    return found == row.MemberEnd() ? nullptr : &found->value;
}

// Integral JSON numbers that fit 32 bits, signed or unsigned, as the bit pattern of an int.
bool integerOf(const rapidjson::Value* value, int& out) {
    if (!value) return false;
    if (value->IsInt()) {
        out = value->GetInt();
        return true;
    }
    if (value->IsUint()) {
        // The unsigned upper half goes through int and back without loss: 4294967295 becomes -1
        // here, and readU32 casts it to 4294967295 again.
        out = static_cast<int>(value->GetUint());
        return true;
    }
    return false;
}

// Toward zero, held inside 32 bits.
int truncated(double number) {
    // The negated comparison also catches NaN, which then gives 0. Both range checks must come
    // before the cast, because converting a double that doesn't fit an int is undefined.
    if (!(number > -2147483648.0)) return number < 0 ? -2147483647 - 1 : 0;
    if (number >= 2147483647.0) return 2147483647;
    return static_cast<int>(number);
}

}  // namespace

bool load(const std::string& path, rapidjson::Document& document) {
    const std::string content = engine::FileUtils::getInstance()->getStringFromFile(path);
    if (content.empty() || content[0] == '\0') return false;
    // The root is inspected only after a successful parse.
    return engine::parseBoundedJson(content.data(), content.size(), document) && document.IsArray();
}

bool hasKey(const rapidjson::Value& row, const char* key) { return member(row, key) != nullptr; }

void readInt(const rapidjson::Value& row, const char* key, int& out) { readInt(member(row, key), out); }

void readInt(const rapidjson::Value* value, int& out) { integerOf(value, out); }

void readU32(const rapidjson::Value& row, const char* key, uint32_t& out) {
    int value = 0;
    if (integerOf(member(row, key), value)) out = static_cast<uint32_t>(value);
}

void readU16(const rapidjson::Value& row, const char* key, uint16_t& out) {
    int value = 0;
    if (integerOf(member(row, key), value)) out = static_cast<uint16_t>(value);
}

void readU8(const rapidjson::Value& row, const char* key, uint8_t& out) {
    int value = 0;
    // Only the low byte is kept, so 300 reads as 300 - 256 = 44.
    if (integerOf(member(row, key), value)) out = static_cast<uint8_t>(value);
}

void readI64(const rapidjson::Value& row, const char* key, int64_t& out) {
    int value = 0;
    if (integerOf(member(row, key), value)) out = value;
}

void readFloat(const rapidjson::Value& row, const char* key, float& out) {
    const rapidjson::Value* value = member(row, key);
    if (value && value->IsNumber()) out = static_cast<float>(value->GetDouble());
}

void readText(const rapidjson::Value& row, const char* key, std::string& out) {
    const rapidjson::Value* value = member(row, key);
    if (value && value->IsString()) out.assign(value->GetString(), value->GetStringLength());
}

void readBool(const rapidjson::Value& row, const char* key, bool& out) {
    int value = 0;
    // A JSON true or false is not an integer, so it leaves out as it was.
    if (integerOf(member(row, key), value)) out = value != 0;
}

void readTextOrInt(const rapidjson::Value& row, const char* key, std::string& out, OtherValue other) {
    readTextOrInt(member(row, key), out, other);
}

void readTextOrInt(const rapidjson::Value* value, std::string& out, OtherValue other) {
    // Only a missing key keeps the caller's text; a value that is present always overwrites it, if
    // need be with an empty text.
    if (!value) return;
    int integer = 0;
    if (value->IsString()) {
        out.assign(value->GetString(), value->GetStringLength());
    } else if (integerOf(value, integer)) {
        out = DataText::fromInt(integer);
    } else if (other != OtherValue::Empty && value->IsNumber()) {
        out = DataText::fromInt(truncated(value->GetDouble()));
    } else if (other == OtherValue::IntegerText) {
        out = "0";
    } else {
        out.clear();
    }
}

}  // namespace TableFile
