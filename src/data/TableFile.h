#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/document.h>

// One configuration table file: a JSON array of row objects. A table that is absent, empty,
// starts with a zero byte, does not parse (also: nests deeper than the JSON cap; packs can bring
// tables) or has no array at its root is not a table at all:
// `load` answers false and the caller leaves its model as it was.
namespace TableFile {

bool load(const std::string& path, rapidjson::Document& document);

// Field readers. Each reads the key when the row has it with a usable value and otherwise leaves
// `out` at the record's default; a row that is not an object has no keys.
void readInt(const rapidjson::Value& row, const char* key, int& out);
void readU32(const rapidjson::Value& row, const char* key, uint32_t& out);
void readU16(const rapidjson::Value& row, const char* key, uint16_t& out);  // low 16 bits
void readU8(const rapidjson::Value& row, const char* key, uint8_t& out);    // low 8 bits
void readI64(const rapidjson::Value& row, const char* key, int64_t& out);   // from the 32-bit integer
void readFloat(const rapidjson::Value& row, const char* key, float& out);
void readText(const rapidjson::Value& row, const char* key, std::string& out);
void readBool(const rapidjson::Value& row, const char* key, bool& out);      // non-zero integer is true

// Text-or-integer: a string is its text, an integral number its decimal text; what any other value
// gives differs by table: nothing, a fractional number truncated (else nothing), or an integer
// text in every case (a value that is no number reads 0).
enum class OtherValue { Empty, NumberText, IntegerText };
void readTextOrInt(const rapidjson::Value& row, const char* key, std::string& out, OtherValue other);

bool hasKey(const rapidjson::Value& row, const char* key);

// The same readers for a value its caller found in the row (null: the row lacks the key), for
// tables whose rows are walked once rather than looked up key by key.
void readInt(const rapidjson::Value* value, int& out);
void readTextOrInt(const rapidjson::Value* value, std::string& out, OtherValue other);

}  // namespace TableFile
