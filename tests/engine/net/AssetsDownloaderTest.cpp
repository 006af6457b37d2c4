#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include "FramePump.h"
#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/AssetsDownloader.h"
#include "engine/net/PackUnzipper.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "support/engine/FakeHttpServer.h"

namespace {

namespace fs = std::filesystem;
using engine::AssetsDownloader;
using enginenet_test::runFramesUntil;
using test_support::FakeHttpServer;

struct ZipEntry {
    std::string name;
    std::string content;
    bool link = false;  // stored as a Unix symbolic link whose target is `content`
};

// Builds a zip file with minizip's writer and returns its bytes.
std::string buildZip(const std::string& scratchPath, const std::vector<ZipEntry>& entries) {
    zipFile zip = zipOpen64(scratchPath.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return "";
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        const unsigned long mode = entry.link ? 0120777 : (entry.name.back() == '/' ? 040755 : 0100644);
        info.external_fa = mode << 16;
        constexpr unsigned long kMadeOnUnix = 3ul << 8;
        zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0,
                                -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeOnUnix | 20, 0, 0);
        zipWriteInFileInZip(zip, entry.content.data(), static_cast<unsigned>(entry.content.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    std::ifstream in(scratchPath, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    fs::remove(scratchPath);
    return bytes.str();
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every path below `root`, relative to it, sorted.
std::vector<std::string> treeOf(const fs::path& root) {
    std::vector<std::string> paths;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        paths.push_back(fs::relative(it->path(), root).string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Content that deflate cannot shrink, so the pack arrives in many pieces.
std::string noise(std::size_t size) {
    std::string text(size, '\0');
    unsigned state = 12345;
    for (char& c : text) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
    return text;
}

class Recorder : public engine::AssetsDownloaderDelegate {
public:
    void onError(int code) override { errors.push_back(code); }
    void onProgress(int percent) override { progress.push_back(percent); }
    void onSuccess() override { ++successes; }
    bool finished() const { return successes > 0 || !errors.empty(); }

    std::vector<int> errors;
    std::vector<int> progress;
    int successes = 0;
};

class AssetsDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/enginenet-pack-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        writable_ = root_ / "writable";
        storage_ = writable_ / "download";
        engine::FileUtils::getInstance()->setWritablePath(writable_.string() + "/");
        engine::UserDefault::destroyInstance();  // read the settings of the new writable folder
        engine::Director::getInstance()->reset();
        engine::MainThreadQueue::getInstance().clear();
        ASSERT_TRUE(server_.isListening());
        server_.setResponse("/version", {200, "1.2.0\n"});
    }
    void TearDown() override {
        engine::MainThreadQueue::getInstance().clear();
        engine::UserDefault::destroyInstance();
        fs::remove_all(root_);
    }

    void servePack(const std::vector<ZipEntry>& entries) {
        server_.setResponse("/pack", {200, buildZip((root_ / "build.zip").string(), entries)});
    }

    std::unique_ptr<AssetsDownloader> downloader(const std::string& packUrl, const std::string& versionUrl) {
        auto downloader = std::make_unique<AssetsDownloader>(packUrl, versionUrl, storage_.string());
        downloader->setDelegate(&recorder_);
        downloader->setConnectionTimeout(1);
        return downloader;
    }

    void runUpdate(AssetsDownloader& downloader) {
        recorder_ = Recorder();
        downloader.update();
        ASSERT_TRUE(runFramesUntil([this] { return recorder_.finished(); }));
    }

    int packRequests() const {
        int count = 0;
        for (const auto& request : server_.requests()) count += request.path == "/pack";
        return count;
    }

    FakeHttpServer server_;
    Recorder recorder_;
    fs::path root_;
    fs::path writable_;
    fs::path storage_;
};

TEST_F(AssetsDownloaderTest, DownloadsUnpacksAndThenFindsNoNewVersion) {
    const std::string big = noise(300 * 1024);
    servePack({{"a.txt", "alpha"}, {"dir/", ""}, {"dir/b.bin", big}, {"empty/", ""}, {"./dir//c.txt", "gamma"}});
    auto pack = downloader(server_.url("/pack"), server_.url("/version"));

    runUpdate(*pack);
    EXPECT_EQ(recorder_.successes, 1);
    EXPECT_TRUE(recorder_.errors.empty());
    ASSERT_FALSE(recorder_.progress.empty());
    EXPECT_TRUE(std::is_sorted(recorder_.progress.begin(), recorder_.progress.end()));
    EXPECT_GE(recorder_.progress.front(), 0);
    EXPECT_EQ(recorder_.progress.back(), 100);
    EXPECT_EQ(readFile(storage_ / "a.txt"), "alpha");
    EXPECT_EQ(readFile(storage_ / "dir" / "b.bin"), big);
    EXPECT_EQ(readFile(storage_ / "dir" / "c.txt"), "gamma");
    EXPECT_EQ(treeOf(storage_), (std::vector<std::string>{"a.txt", "dir", "dir/b.bin", "dir/c.txt", "empty"}));
    struct stat folder;
    ASSERT_EQ(::stat((storage_ / "dir").c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 022, 0u) << "folders are not writable by others";
    EXPECT_EQ(pack->getVersion(), "1.2.0");
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(AssetsDownloader::kVersionKey, ""), "1.2.0");

    runUpdate(*pack);
    EXPECT_EQ(recorder_.errors, std::vector<int>{AssetsDownloader::kNoNewVersion});
    EXPECT_EQ(recorder_.successes, 0);
    EXPECT_EQ(packRequests(), 1);

    // Forgetting the version makes the same pack come again.
    pack->deleteVersion();
    runUpdate(*pack);
    EXPECT_EQ(recorder_.successes, 1);
    EXPECT_EQ(packRequests(), 2);
}

TEST_F(AssetsDownloaderTest, AFileOfTheUnpackedPackIsFoundAfterALookupThatFoundNothing) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    files->addSearchPath(storage_.string(), true);
    EXPECT_FALSE(files->isFileExist("dir/late.png"));
    servePack({{"dir/late.png", "downloaded"}});
    auto pack = downloader(server_.url("/pack"), server_.url("/version"));

    runUpdate(*pack);
    ASSERT_EQ(recorder_.successes, 1);
    EXPECT_EQ(files->getDataFromFile("dir/late.png"), "downloaded");
    files->setSearchPaths(searchPaths);
}

TEST_F(AssetsDownloaderTest, ReportsNetworkErrors) {
    servePack({{"a.txt", "alpha"}});
    const std::string refused = "http://127.0.0.1:" + std::to_string(FakeHttpServer::refusedPort());
    const struct {
        const char* name;
        std::string packUrl;
        std::string versionUrl;
    } cases[] = {
        {"version file unreachable", server_.url("/pack"), refused + "/version"},
        {"version file missing", server_.url("/pack"), server_.url("/nothing")},
        {"pack missing", server_.url("/nothing"), server_.url("/version")},
        {"pack unreachable", refused + "/pack", server_.url("/version")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pack = downloader(c.packUrl, c.versionUrl);
        runUpdate(*pack);
        EXPECT_EQ(recorder_.errors, std::vector<int>{AssetsDownloader::kNetwork});
        EXPECT_EQ(recorder_.successes, 0);
        EXPECT_EQ(pack->getVersion(), "");
        EXPECT_EQ(treeOf(storage_), std::vector<std::string>{});
    }
}

TEST_F(AssetsDownloaderTest, RefusesUnsafeOrBrokenPacksWithoutWritingAnything) {
    const struct {
        const char* name;
        std::vector<ZipEntry> entries;
    } cases[] = {
        {"parent folder", {{"ok.txt", "fine"}, {"../x", "escaped"}}},
        {"nested parent folder", {{"ok.txt", "fine"}, {"dir/../../x", "escaped"}}},
        {"absolute name", {{"ok.txt", "fine"}, {"/tmp/enginenet-abs", "escaped"}}},
        {"symbolic link", {{"ok.txt", "fine"}, {"link", "/etc/passwd", true}}},
        {"the downloader's own scratch folder", {{".unpacking/x", "clash"}}},
        {"the scratch folder behind a dot", {{"./.unpacking/x", "clash"}}},
        {"the download file", {{".download.zip", "clash"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        servePack(c.entries);
        auto pack = downloader(server_.url("/pack"), server_.url("/version"));
        runUpdate(*pack);
        EXPECT_EQ(recorder_.errors, std::vector<int>{AssetsDownloader::kUncompress});
        EXPECT_EQ(recorder_.successes, 0);
        EXPECT_EQ(pack->getVersion(), "");
        EXPECT_EQ(treeOf(storage_), std::vector<std::string>{});
        EXPECT_EQ(treeOf(writable_), (std::vector<std::string>{"download"}));
        EXPECT_FALSE(fs::exists(root_ / "x"));
        EXPECT_FALSE(fs::exists("/tmp/enginenet-abs"));
    }
}

TEST_F(AssetsDownloaderTest, RefusesADamagedPack) {
    std::string zip = buildZip((root_ / "build.zip").string(), {{"a.txt", noise(4096)}, {"b.txt", noise(4096)}});
    zip[zip.size() / 3] ^= 0x5a;  // inside the first entry's data
    const struct {
        const char* name;
        std::string body;
    } cases[] = {{"not a zip", "this is not a zip archive"}, {"corrupted data", zip}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.setResponse("/pack", {200, c.body});
        auto pack = downloader(server_.url("/pack"), server_.url("/version"));
        runUpdate(*pack);
        EXPECT_EQ(recorder_.errors, std::vector<int>{AssetsDownloader::kUncompress});
        EXPECT_EQ(treeOf(storage_), std::vector<std::string>{});
    }
}

TEST_F(AssetsDownloaderTest, APackWhoseLastEntryCannotBePlacedChangesNothingInstalled) {
    server_.setResponse("/version", {200, "1.0.0\n"});
    servePack({{"a.txt", "old a"}, {"dir/b.txt", "old b"}, {"blocker", "a file, not a folder"}});
    auto pack = downloader(server_.url("/pack"), server_.url("/version"));
    runUpdate(*pack);
    ASSERT_EQ(recorder_.successes, 1);
    const std::vector<std::string> installed = treeOf(storage_);

    // Every entry unpacks, but the last one needs a folder where an installed file stands.
    server_.setResponse("/version", {200, "1.2.0\n"});
    servePack({{"a.txt", "new a"}, {"dir/b.txt", "new b"}, {"fresh/c.txt", "c"}, {"blocker/d.txt", "d"}});
    runUpdate(*pack);
    EXPECT_EQ(recorder_.errors, std::vector<int>{AssetsDownloader::kUncompress});
    EXPECT_EQ(treeOf(storage_), installed);
    EXPECT_EQ(readFile(storage_ / "a.txt"), "old a");
    EXPECT_EQ(readFile(storage_ / "dir" / "b.txt"), "old b");
    EXPECT_EQ(readFile(storage_ / "blocker"), "a file, not a folder");
    EXPECT_EQ(pack->getVersion(), "1.0.0");
}

TEST_F(AssetsDownloaderTest, DestroyingTheDownloaderDropsItsCallbacks) {
    server_.setResponse("/version", {200, "", FakeHttpServer::Behaviour::Stall});
    auto pack = downloader(server_.url("/pack"), server_.url("/version"));
    pack->update();
    ASSERT_TRUE(enginenet_test::waitUntil([this] { return !server_.requests().empty(); }));
    pack.reset();  // aborts the transfer and joins the worker
    for (int frame = 0; frame < 3; ++frame) engine::Director::getInstance()->mainLoop(1 / 60.f);
    EXPECT_FALSE(recorder_.finished());
}

TEST(PackEntryName, StaysBelowTheFolder) {
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"a.txt", true},   {"dir/a.txt", true}, {"dir/", true},     {"./a", true},       {"a..b", true},
        {"..a/b", true},   {"", false},         {"/abs", false},    {"..", false},       {"../a", false},
        {"a/..", false},   {"a/../b", false},   {"a/../../b", false}, {"//x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::PackUnzipper::isSafeEntryName(c.name), c.safe) << '"' << c.name << '"';
    }
    EXPECT_FALSE(engine::PackUnzipper::isSafeEntryName(std::string("a\0/../b", 7)));
}

// Every path below `root` with its content ("" for a folder).
std::map<std::string, std::string> contentsOf(const fs::path& root) {
    std::map<std::string, std::string> contents;
    for (const std::string& path : treeOf(root)) contents[path] = fs::is_directory(root / path) ? "" : readFile(root / path);
    return contents;
}

// A process killed while it moves a pack into place leaves old and new files mixed; the next
// start puts the old ones back from the move's journal. Kills are spread over the whole unpack;
// after each, the storage holds exactly the old files or exactly the new ones.
TEST(PackMoveKill, AKillAtAnyMomentLeavesTheOldOrTheNewFiles) {
    constexpr int kKills = 40;
    constexpr int kFiles = 200;
    char pattern[] = "/tmp/enginenet-kill-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    const std::string storage = (root / "download").string() + "/";
    std::vector<ZipEntry> oldEntries, newEntries;
    for (int i = 0; i < kFiles; ++i) {
        oldEntries.push_back({"f/" + std::to_string(i) + ".txt", "old " + std::to_string(i)});
        newEntries.push_back({"f/" + std::to_string(i) + ".txt", "new " + std::to_string(i)});
        if (i % 3 == 0) newEntries.push_back({"g/" + std::to_string(i) + "/n.txt", "added " + std::to_string(i)});
    }
    const std::string oldZip = (root / "old.zip").string(), newZip = (root / "new.zip").string();
    std::ofstream(oldZip, std::ios::binary) << buildZip((root / "build.zip").string(), oldEntries);
    std::ofstream(newZip, std::ios::binary) << buildZip((root / "build.zip").string(), newEntries);
    const std::atomic<bool> cancel{false};
    std::string error;

    ASSERT_TRUE(engine::PackUnzipper::unpack(newZip, storage, cancel, error)) << error;
    const auto newFiles = contentsOf(storage);
    fs::remove_all(storage);
    ASSERT_TRUE(engine::PackUnzipper::unpack(oldZip, storage, cancel, error)) << error;
    const auto oldFiles = contentsOf(storage);
    // How long one whole unpack takes here, so that the kills land all over it.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(engine::PackUnzipper::unpack(oldZip, storage, cancel, error)) << error;
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);

    int cutMidMove = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t child = fork();
        if (child == 0) {
            std::string childError;
            engine::PackUnzipper::unpack(newZip, storage, cancel, childError);
            _exit(0);
        }
        ASSERT_GT(child, 0);
        usleep(useconds_t(span.count() * 5 / 4 * kill / kKills));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        cutMidMove += fs::exists(storage + ".unpacking/moves");

        engine::PackUnzipper::restoreInterrupted(storage);
        const auto after = contentsOf(storage);
        ASSERT_TRUE(after == oldFiles || after == newFiles) << "old and new files mixed";
        if (after == newFiles) {  // back to the old files only: a pack never removes files
            fs::remove_all(storage);
            ASSERT_TRUE(engine::PackUnzipper::unpack(oldZip, storage, cancel, error)) << error;
        }
    }
    EXPECT_GT(cutMidMove, 0) << "no kill landed while the files were moved";
    fs::remove_all(root);
}

}  // namespace
