/*
 * Parses JSON by letting RapidJSON's reader send its events through a filter that counts open
 * arrays and objects before the document sees them. The document builds its value from those
 * events, and Populate takes the value over only when the parse succeeded.
 */
#include "engine/services/BoundedJson.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace engine {

namespace {

// Passes every event on to the document and refuses to open an array or object past the cap.
class DepthCap {
public:
    DepthCap(rapidjson::Document& document, unsigned maxDepth) : document_(document), maxDepth_(maxDepth) {}

    bool Null() { return document_.Null(); }
    bool Bool(bool b) { return document_.Bool(b); }
    bool Int(int i) { return document_.Int(i); }
    bool Uint(unsigned u) { return document_.Uint(u); }
    bool Int64(int64_t i) { return document_.Int64(i); }
    bool Uint64(uint64_t u) { return document_.Uint64(u); }
    bool Double(double d) { return document_.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return document_.Key(text, length, copy); }
    bool StartObject() { return open() && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        return document_.EndObject(members);
    }
    bool StartArray() { return open() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return document_.EndArray(elements);
    }

private:
    // The root counts as level 1: with a cap of 2, [[1]] passes and [[[1]]] is refused. Returning
    // false makes the reader stop with an error, so the count needs no undoing.
    bool open() { return ++depth_ <= maxDepth_; }

    rapidjson::Document& document_;
    const unsigned maxDepth_;
    unsigned depth_ = 0;
};

}  // namespace

bool parseBoundedJson(const char* text, std::size_t length, rapidjson::Document& document, unsigned maxDepth) {
    // Cleared first, because a failed Populate leaves the document's value as it was.
    document.SetNull();
    bool parsed = false;
    auto generate = [&](rapidjson::Document& target) {
        rapidjson::MemoryStream stream(text, length);
        rapidjson::Reader reader;
        DepthCap cap(target, maxDepth);
        // The iterative flag keeps the reader's nesting on its own heap stack instead of the call
        // stack.
        parsed = !reader.Parse<rapidjson::kParseIterativeFlag>(stream, cap).IsError();
        return parsed;
    };
    document.Populate(generate);
    return parsed;
}

}  // namespace engine
