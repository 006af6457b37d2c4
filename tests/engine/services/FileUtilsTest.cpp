/*
 * Exercises file lookup, reading and changing on real files in a temporary folder. Tests write
 * files with put, set search paths below root, then check what a name resolves to and what content
 * it gives. A resolved relative name is remembered between calls, so several tests turn on which
 * operations must drop that memory. Search paths, decode hook and remembered names belong to the
 * shared FileUtils instance, which the fixture destroys after each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "TempDir.h"
#include "engine/services/FileUtils.h"

namespace engine {
namespace {

using services_test::TempDir;

class FileUtilsTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test writes files without a
    // folder of its own.
    void SetUp() override { ASSERT_FALSE(root.path().empty()); }
    void TearDown() override { FileUtils::destroyInstance(); }

    FileUtils& files() { return *FileUtils::getInstance(); }
    // Writes `bytes` to root/relative, creating its folders.
    std::string put(const std::string& relative, const std::string& bytes) {
        std::string path = root / relative;
        // An ofstream creates no folders, so the part before the last slash is made first: for
        // res/late.png that is res below root.
        files().createDirectory(path.substr(0, path.rfind('/')));
        // The temporary stream closes at the end of this statement, so the content is written
        // before the path is returned. The write bypasses FileUtils, so tests that looked the name
        // up earlier must make it forget.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    TempDir root;
};

TEST_F(FileUtilsTest, SearchPathsAreKeptWithTrailingSlashAndOnce) {
    // a and a/ are the same path once the slash is added, so the third entry adds nothing, and
    // neither does adding b again. The true passed with c puts it in front.
    files().setSearchPaths({root / "a", root / "b/", root / "a/"});
    files().addSearchPath(root / "b");
    files().addSearchPath(root / "c", true);
    EXPECT_EQ(files().getSearchPaths(),
              (std::vector<std::string>{root / "c/", root / "a/", root / "b/"}));
}

TEST_F(FileUtilsTest, RelativeNamesAreFoundInSearchOrderAndTheFrontWins) {
    put("packaged/data/t.json", "packaged");
    put("later/data/t.json", "later");
    put("later/data/only.json", "only");
    // data/t.json is in both folders and the first one wins; data/only.json is missing from the
    // first, so the search goes on to the second.
    files().setSearchPaths({root / "packaged", root / "later"});

    EXPECT_EQ(files().fullPathForFilename("data/t.json"), root / "packaged/data/t.json");
    EXPECT_EQ(files().fullPathForFilename("data/only.json"), root / "later/data/only.json");

    put("download/data/t.json", "downloaded");
    // The name was resolved to the packaged file above. Adding a path must drop that answer, or
    // the old file would go on hiding the downloaded one.
    files().addSearchPath(root / "download", true);
    EXPECT_EQ(files().fullPathForFilename("data/t.json"), root / "download/data/t.json");
    EXPECT_EQ(files().getStringFromFile("data/t.json"), "downloaded");
}

TEST_F(FileUtilsTest, AbsoluteAndMissingNames) {
    std::string absolute = put("x/abs.txt", "abs");
    files().setSearchPaths({root / "x"});

    EXPECT_EQ(files().fullPathForFilename(absolute), absolute);
    EXPECT_TRUE(files().isFileExist(absolute));
    EXPECT_TRUE(files().isFileExist("abs.txt"));
    // A missing absolute name, a missing relative name and an empty name all give empty results,
    // not an exception.
    for (const std::string& missing :
         {root / "x/none.txt", std::string("none.txt"), std::string()}) {
        EXPECT_EQ(files().fullPathForFilename(missing), "") << missing;
        EXPECT_FALSE(files().isFileExist(missing)) << missing;
        EXPECT_EQ(files().getDataFromFile(missing), "") << missing;
    }
    // A folder is not a file.
    EXPECT_EQ(files().fullPathForFilename(root.path()), "");
    EXPECT_TRUE(files().isDirectoryExist(root.path()));
    EXPECT_FALSE(files().isDirectoryExist(absolute));
}

TEST_F(FileUtilsTest, ARelativeNameIsLookedUpOnDiskOnlyOnce) {
    put("res/once.png", "x");
    files().setSearchPaths({root / "res"});
    EXPECT_EQ(files().fullPathForFilename("once.png"), root / "res/once.png");
    std::remove((root / "res/once.png").c_str());  // behind the back of the lookups
    // The remembered path comes back although the file is gone, so a resolved relative name does
    // not prove that the file still exists.
    EXPECT_EQ(files().fullPathForFilename("once.png"), root / "res/once.png");
    files().forgetResolvedNames();
    EXPECT_EQ(files().fullPathForFilename("once.png"), "");
    // Absolute names are always looked at on disk.
    EXPECT_FALSE(files().isFileExist(root / "res/once.png"));
}

// A name once found missing is found after any of the ways a file can appear under it.
TEST_F(FileUtilsTest, AFileThatAppearsAfterAFailedLookupIsFound) {
    const struct {
        const char* how;
        std::function<void()> appear;
    } ways[] = {
        {"written here", [this] { files().writeStringToFile("new", root / "res/late.png"); }},
        {"in a new front search path",
         [this] {
             put("download/late.png", "new");
             files().addSearchPath(root / "download", true);
         }},
        {"after the search paths were set again",
         [this] {
             put("res/late.png", "new");
             files().setSearchPaths({root / "res"});
         }},
        {"unpacked by a download",
         [this] {
             put("res/late.png", "new");
             files().forgetResolvedNames();
         }},
    };
    // The ways share one root, so each round first undoes the one before: the download folder and
    // the file go, and res becomes the only search path again. In the first round there is nothing
    // to remove, so those results are ignored.
    for (const auto& way : ways) {
        files().removeDirectory(root / "download");
        files().removeFile(root / "res/late.png");
        files().setSearchPaths({root / "res"});
        // writeStringToFile creates no folders, so res must exist before the first way runs.
        files().createDirectory(root / "res");
        // This failed lookup matters for the check after it: it gives FileUtils the chance to
        // remember the name as missing.
        EXPECT_FALSE(files().isFileExist("late.png")) << way.how;
        way.appear();
        EXPECT_EQ(files().getDataFromFile("late.png"), "new") << way.how;
    }
}

TEST_F(FileUtilsTest, ARemovedFileIsNoLongerFound) {
    put("res/gone.png", "x");
    put("later/gone.png", "later");
    files().setSearchPaths({root / "res", root / "later"});
    EXPECT_EQ(files().fullPathForFilename("gone.png"), root / "res/gone.png");
    // The lookup above made res/gone.png the remembered answer. Removing the file through
    // FileUtils must drop it, so that the search reaches the copy in later. The same holds below
    // for a file that goes with its folder.
    EXPECT_TRUE(files().removeFile(root / "res/gone.png"));
    EXPECT_EQ(files().fullPathForFilename("gone.png"), root / "later/gone.png");
    EXPECT_TRUE(files().removeDirectory(root / "later"));
    EXPECT_FALSE(files().isFileExist("gone.png"));
}

TEST_F(FileUtilsTest, WholeFileReadsAreBinarySafe) {
    // The length is given because the text contains zero bytes; without it the string would end
    // after the a.
    const std::string bytes("a\0b\xff\n\r\0", 7);
    std::string path = put("bin.dat", bytes);
    EXPECT_EQ(files().getDataFromFile(path), bytes);
    EXPECT_EQ(files().getStringFromFile(path), bytes);
    std::string empty = put("empty.dat", "");
    EXPECT_EQ(files().fullPathForFilename(empty), empty);
    // Empty data is also what a missing file gives, so only the path lookup or isFileExist tells
    // the two apart.
    EXPECT_EQ(files().getDataFromFile(empty), "");
}

TEST_F(FileUtilsTest, DecodeHookSeesTheFullPathAndItsOutputIsTheContent) {
    put("res/marked.txt", "cipher");
    files().setSearchPaths({root / "res"});
    std::vector<std::pair<std::string, std::string>> seen;
    files().setDecodeHook([&](const std::string& fullPath, std::string bytes) {
        seen.emplace_back(fullPath, bytes);
        return "plain:" + bytes;
    });

    EXPECT_EQ(files().getDataFromFile("marked.txt"), "plain:cipher");
    EXPECT_EQ(files().getStringFromFile("marked.txt"), "plain:cipher");
    // A missing file does not reach the hook, so three reads leave two entries in seen.
    EXPECT_EQ(files().getDataFromFile("missing.txt"), "");
    using Seen = std::pair<std::string, std::string>;
    EXPECT_EQ(seen, (std::vector<Seen>{{root / "res/marked.txt", "cipher"},
                                       {root / "res/marked.txt", "cipher"}}));

    // Null takes the hook away. The next read gives the raw bytes again, so decoded content must
    // not be remembered.
    files().setDecodeHook(nullptr);
    EXPECT_EQ(files().getDataFromFile("marked.txt"), "cipher");
}

TEST_F(FileUtilsTest, CreateDirectoryMakesEveryLevelWithMode0755) {
    mode_t previous = umask(0);  // so the mode seen is the one asked for
    bool created = files().createDirectory(root / "p/q/r");
    // Restored before the first ASSERT, which could leave the test early while the mask, shared by
    // the whole process, is still 0.
    umask(previous);

    ASSERT_TRUE(created);
    for (const char* level : {"p", "p/q", "p/q/r"}) {
        struct stat st;
        ASSERT_EQ(stat((root / level).c_str(), &st), 0) << level;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << level;
        // The mask 07777 drops the file type and keeps the permission and special bits, so a
        // folder's 040755 compares as 0755.
        EXPECT_EQ(st.st_mode & 07777, 0755u) << level;
    }
    EXPECT_TRUE(files().createDirectory(root / "p/q/r/"));  // already there
    std::string file = put("plain", "x");
    // plain is a file, so no folder can be made below it.
    EXPECT_FALSE(files().createDirectory(file + "/sub"));
}

TEST_F(FileUtilsTest, RemoveFileAndDirectory) {
    std::string file = put("tree/a/b/leaf.txt", "leaf");
    put("tree/top.txt", "top");

    EXPECT_TRUE(files().removeFile(file));
    EXPECT_FALSE(files().isFileExist(file));
    // Removing what is already gone reports false, for files here and for folders below.
    EXPECT_FALSE(files().removeFile(file));
    // tree still holds top.txt and the folders a/b, so the removal has to take the content along.
    EXPECT_TRUE(files().removeDirectory(root / "tree"));
    EXPECT_FALSE(files().isDirectoryExist(root / "tree"));
    EXPECT_FALSE(files().removeDirectory(root / "tree"));
}

TEST_F(FileUtilsTest, WriteStringToFileReplacesTheContent) {
    std::string path = root / "out.bin";
    const std::string bytes("x\0y", 3);
    // Longer than the 3 bytes that follow, so a write that did not cut the old content would leave
    // its tail behind.
    EXPECT_TRUE(files().writeStringToFile("something longer", path));
    EXPECT_TRUE(files().writeStringToFile(bytes, path));
    EXPECT_EQ(files().getDataFromFile(path), bytes);
    // Missing folders make the write fail, so they have to be created beforehand.
    EXPECT_FALSE(files().writeStringToFile("x", root / "no/such/folder/out.bin"));
}

TEST_F(FileUtilsTest, WritablePathEndsInSlashAndIsCreated) {
    // The slash is there even before a path is set, so a file name can be appended directly.
    EXPECT_EQ(files().getWritablePath().back(), '/');
    files().setWritablePath(root / "w/x");
    EXPECT_EQ(files().getWritablePath(), root / "w/x/");
    // Setting the path made both levels, w and w/x.
    EXPECT_TRUE(files().isDirectoryExist(root / "w/x"));
    files().setWritablePath(root / "y/");
    // A slash that is already there is not doubled.
    EXPECT_EQ(files().getWritablePath(), root / "y/");
}

}  // namespace
}  // namespace engine
