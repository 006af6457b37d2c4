/*
 * Checks that typed settings are stored as JSON in a file and come back with their values and
 * types. Each test has its own temporary folder as the writable path, and restart() drops the
 * UserDefault instance so that the next settings() call has to build a new one from the file. A
 * read with a missing key or an unsuitable type yields the caller's default.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TempDir.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"

namespace engine {
namespace {

using services_test::TempDir;

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stops here if no folder was made, since an empty string would otherwise become the
        // writable path.
        ASSERT_FALSE(root.path().empty());
        FileUtils::getInstance()->setWritablePath(root.path());
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
    }

    UserDefault& settings() { return *UserDefault::getInstance(); }
    void restart() { UserDefault::destroyInstance(); }
    std::string file() const { return root / UserDefault::FILE_NAME; }

    TempDir root;
};

TEST_F(UserDefaultTest, ValuesSurviveARestart) {
    settings().setStringForKey("current-version-codezd", "1.1.0");
    // The explicit length 4 keeps the zero byte and what follows it; without it the string would
    // end after "a".
    settings().setStringForKey("bytes", std::string("a\0\"b", 4));
    settings().setIntegerForKey("int", -42);
    settings().setBoolForKey("bool", true);
    settings().setFloatForKey("float", 0.1f);
    // JSON has no NaN number, so this value needs special handling to survive. It is checked with
    // isnan because NaN never equals itself.
    settings().setFloatForKey("nan", NAN);
    settings().setStringForKey("replaced", "old");
    settings().setStringForKey("replaced", "new");
    // Nothing calls flush() here, so the values must reach the file without it.
    restart();

    EXPECT_EQ(settings().getStringForKey("current-version-codezd"), "1.1.0");
    EXPECT_EQ(settings().getStringForKey("bytes"), std::string("a\0\"b", 4));
    EXPECT_EQ(settings().getIntegerForKey("int"), -42);
    EXPECT_TRUE(settings().getBoolForKey("bool"));
    EXPECT_EQ(settings().getFloatForKey("float"), 0.1f);
    EXPECT_TRUE(std::isnan(settings().getFloatForKey("nan")));
    EXPECT_EQ(settings().getStringForKey("replaced"), "new");
}

TEST_F(UserDefaultTest, MissingKeysAndOtherTypesYieldTheDefault) {
    settings().setStringForKey("text", "5");
    settings().setIntegerForKey("number", 5);

    EXPECT_EQ(settings().getStringForKey("absent", "def"), "def");
    EXPECT_EQ(settings().getStringForKey("number", "def"), "def");
    // The text "5" is not parsed as a number, so the default 7 comes back.
    EXPECT_EQ(settings().getIntegerForKey("text", 7), 7);
    EXPECT_EQ(settings().getBoolForKey("number", true), true);
    EXPECT_EQ(settings().getFloatForKey("number"), 5.f);  // an integer is a number too
    EXPECT_EQ(settings().getStringForKey(nullptr, "def"), "def");
}

TEST_F(UserDefaultTest, DeletedKeysStayDeletedAfterARestart) {
    settings().setIntegerForKey("gone", 1);
    settings().setIntegerForKey("kept", 2);
    settings().deleteValueForKey("gone");
    restart();

    EXPECT_EQ(settings().getIntegerForKey("gone", -1), -1);
    EXPECT_EQ(settings().getIntegerForKey("kept"), 2);
}

TEST_F(UserDefaultTest, FlushRewritesTheFileAndLeavesNoTemporary) {
    FileUtils& files = *FileUtils::getInstance();
    settings().setStringForKey("k", "v");
    // With the file gone, its content below can only come from flush().
    ASSERT_TRUE(files.removeFile(file()));

    EXPECT_TRUE(settings().flush());
    EXPECT_FALSE(files.isFileExist(file() + ".tmp"));
    EXPECT_EQ(files.getStringFromFile(file()), R"({"k":"v"})");
}

TEST_F(UserDefaultTest, DamagedFileStartsEmptyAndIsReplacedOnTheNextChange) {
    // Written before the first settings() call, so the cut-off JSON is already in place when the
    // instance is created.
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("{\"k\": ", file()));
    EXPECT_EQ(settings().getStringForKey("k", "def"), "def");

    settings().setStringForKey("k", "v");
    restart();
    EXPECT_EQ(settings().getStringForKey("k"), "v");
}

}  // namespace
}  // namespace engine
