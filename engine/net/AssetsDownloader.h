#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace engine {

// Told how a download went; every call arrives on the main thread.
class AssetsDownloaderDelegate {
public:
    virtual ~AssetsDownloaderDelegate() = default;
    virtual void onError(int errorCode) = 0;
    virtual void onProgress(int percent) = 0;
    virtual void onSuccess() = 0;
};

// Brings one resource pack up to date: reads the version file, downloads the zip when that version
// differs from the one it unpacked last, unpacks it into the storage folder and remembers the
// version in the stored settings. The work runs on a worker thread; destroying the downloader
// aborts it, and no callback runs after that.
class AssetsDownloader {
public:
    enum ErrorCode {
        kCreateFile = 0,    // the storage folder or the download file cannot be created
        kNetwork = 1,       // the version file or the pack could not be fetched
        kNoNewVersion = 2,  // the version file names the version unpacked last
        kUncompress = 3,    // the pack is broken or was refused
    };

    // Main thread. `storagePath` is created (0755) when missing.
    AssetsDownloader(const std::string& packageUrl, const std::string& versionFileUrl,
                     const std::string& storagePath);
    ~AssetsDownloader();
    AssetsDownloader(const AssetsDownloader&) = delete;
    AssetsDownloader& operator=(const AssetsDownloader&) = delete;

    void setDelegate(AssetsDownloaderDelegate* delegate) { delegate_ = delegate; }
    void setConnectionTimeout(int seconds) { connectTimeoutS_ = seconds; }

    // Starts checking and downloading; ignored while a run is still going.
    void update();

    // The version unpacked last ("" when none), and forgetting it so the next update downloads again.
    std::string getVersion() const;
    void deleteVersion();

    static const char* const kVersionKey;

private:
    struct Outcome;

    void run(std::string previousVersion);
    Outcome fetchVersion();
    Outcome downloadPack();
    void reportProgress(int percent);
    void finish(const Outcome& outcome);
    void postToMain(std::function<void()> job);

    const std::string packageUrl_;
    const std::string versionFileUrl_;
    const std::string storagePath_;
    AssetsDownloaderDelegate* delegate_ = nullptr;
    int connectTimeoutS_ = 10;
    std::atomic<bool> running_{false};
    std::atomic<bool> cancel_{false};
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    std::thread worker_;
};

}  // namespace engine
