/*
 * Checks that JSON text parses only up to a fixed nesting depth, and that a refused text leaves
 * the document null. The depth cases sit exactly at kMaxJsonDepth and one level above it, for bare
 * arrays and for arrays inside an object.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/services/BoundedJson.h"

namespace {

// A depth of 3 gives [[[]]].
std::string nestedArrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(BoundedJsonTest, NestingUpToTheCapParsesOneLevelMoreIsRefused) {
    struct Case {
        std::string text;
        bool parses;
    };
    // The enclosing object counts as a level, so it leaves room for only kMaxJsonDepth - 1 arrays
    // inside.
    const Case cases[] = {
        {nestedArrays(engine::kMaxJsonDepth), true},
        {nestedArrays(engine::kMaxJsonDepth + 1), false},
        {R"({"a":)" + nestedArrays(engine::kMaxJsonDepth - 1) + "}", true},
        {R"({"a":)" + nestedArrays(engine::kMaxJsonDepth) + "}", false},
        // Brackets inside texts are no nesting.
        {"[\"" + std::string(5000, '[') + "\"]", true},
        {R"({"a":[1,2,{"b":"c"}]})", true},
        {R"({"a":[1,2})", false},
        {"[1] x", false},
        {"", false},
    };
    for (const Case& c : cases) {
        rapidjson::Document document;
        // Cut to 40 characters, as some texts run to thousands.
        EXPECT_EQ(engine::parseBoundedJson(c.text.data(), c.text.size(), document), c.parses) << c.text.substr(0, 40);
        EXPECT_EQ(document.IsNull(), !c.parses) << c.text.substr(0, 40);
    }
}

// A million nested arrays would overflow the stack of a recursive parser.
TEST(BoundedJsonTest, AMillionNestedArraysAreRefusedWithoutExhaustingTheStack) {
    // Two million characters. The depth must be limited before or during parsing, since checking a
    // finished document would come too late.
    const std::string text = nestedArrays(1000000);
    rapidjson::Document document;
    EXPECT_FALSE(engine::parseBoundedJson(text.data(), text.size(), document));
    EXPECT_TRUE(document.IsNull());
}

TEST(BoundedJsonTest, TheParsedDocumentHoldsTheValues) {
    const std::string text = R"({"ret":0,"msg":{"token":"tok","list":[1,-2,3.5,true,null]}})";
    rapidjson::Document document;
    ASSERT_TRUE(engine::parseBoundedJson(text.data(), text.size(), document));
    EXPECT_EQ(document["ret"].GetInt(), 0);
    EXPECT_STREQ(document["msg"]["token"].GetString(), "tok");
    // The null counts as an element too.
    EXPECT_EQ(document["msg"]["list"].Size(), 5u);
    EXPECT_EQ(document["msg"]["list"][1].GetInt(), -2);
}

}  // namespace
