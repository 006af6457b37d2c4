/*
 * Checks a version file on a worker thread and, when its text differs from the stored version,
 * downloads a zip, unpacks it and records the new version. update() reads the stored version on
 * the main thread and hands it to run(), which goes through fetchVersion() and downloadPack() and
 * ends in finish(). The worker reaches the settings and the delegate only through jobs sent with
 * postToMain(). cancel_ is watched by the transfers and handed to the unzipper, and alive_ makes
 * jobs that outlive the downloader do nothing.
 */
#include "engine/net/AssetsDownloader.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/BackgroundWork.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/FileOps.h"
#include "engine/net/PackUnzipper.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"

namespace engine {

const char* const AssetsDownloader::kVersionKey = "assets-downloader-version";

// errorCode takes ErrorCode values, and kCreateFile is 0, so success has to be negative and the
// checks compare with < 0 or >= 0.
struct AssetsDownloader::Outcome {
    int errorCode = -1;  // -1: success
    std::string version;
};

namespace {

// A version file is a short text; a pack is fetched without an overall limit (only stalls end it).
constexpr long kVersionFileTimeoutMs = 30000;
constexpr std::size_t kMaxVersionFileBytes = 4096;
constexpr std::size_t kMaxPackBytes = 512u << 20;

std::string withTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    // For " 1.2\r\n" first is 1 and the last kept index is 3, so 3 characters remain.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

AssetsDownloader::AssetsDownloader(const std::string& packageUrl, const std::string& versionFileUrl,
                                   const std::string& storagePath)
    : packageUrl_(packageUrl), versionFileUrl_(versionFileUrl), storagePath_(withTrailingSlash(storagePath)) {}

AssetsDownloader::~AssetsDownloader() {
    // The flag goes first, so the join waits for an aborted transfer rather than a full download.
    // Jobs already posted find alive_ expired, provided the destructor runs on the main thread
    // too.
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

void AssetsDownloader::update() {
    if (running_) return;
    // A finished run leaves its thread joinable, and assigning over a joinable std::thread
    // terminates the program.
    if (worker_.joinable()) worker_.join();
    running_ = true;
    cancel_ = false;
    BackgroundWork::getInstance().begin();
    // The stored settings belong to the main thread: read here, written back by the success job.
    worker_ = std::thread(&AssetsDownloader::run, this, getVersion());
}

std::string AssetsDownloader::getVersion() const {
    return UserDefault::getInstance()->getStringForKey(kVersionKey, "");
}

void AssetsDownloader::deleteVersion() {
    UserDefault::getInstance()->deleteValueForKey(kVersionKey);
    UserDefault::getInstance()->flush();
}

void AssetsDownloader::run(std::string previousVersion) {
    Outcome outcome;
    if (!makeDirectories(storagePath_)) {
        outcome.errorCode = kCreateFile;
    } else {
        outcome = fetchVersion();
        // fetchVersion() turns an empty version into kNetwork, so an empty previousVersion cannot
        // match here and a first run goes on to download.
        if (outcome.errorCode < 0 && outcome.version == previousVersion) {
            outcome.errorCode = kNoNewVersion;
        } else if (outcome.errorCode < 0) {
            // Only the code is taken over: the version read from the file must stay in outcome for
            // finish() to store.
            outcome.errorCode = downloadPack().errorCode;
        }
    }
    // Cleared before the result is posted, so a delegate may call update() from its callback
    // without being ignored.
    running_ = false;
    finish(outcome);
    BackgroundWork::getInstance().end();
}

AssetsDownloader::Outcome AssetsDownloader::fetchVersion() {
    CurlTransfer::Request request;
    request.url = versionFileUrl_;
    CurlTransfer::Options options;
    options.connectTimeoutMs = connectTimeoutS_ * 1000L;
    options.totalTimeoutMs = kVersionFileTimeoutMs;
    options.maxBytes = kMaxVersionFileBytes;
    options.cancel = &cancel_;
    std::string body;
    const CurlTransfer::Result result = CurlTransfer::perform(request, options, [&body](const char* data, std::size_t size) {
        body.append(data, size);
        return true;
    });
    Outcome outcome;
    outcome.version = trimmed(body);
    const std::string path = CurlTransfer::loggablePath(versionFileUrl_);
    if (!result.succeeded() || outcome.version.empty()) {
        const std::string why = result.succeeded() ? "empty version file" : result.failure();
        log("pack version %s: failed (%s)", path.c_str(), why.c_str());
        outcome.errorCode = kNetwork;
    }
    return outcome;
}

AssetsDownloader::Outcome AssetsDownloader::downloadPack() {
    Outcome outcome;
    const std::string zipPath = storagePath_ + PackUnzipper::kDownloadFile;
    const int fd = ::open(zipPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        outcome.errorCode = kCreateFile;
        return outcome;
    }
    CurlTransfer::Request request;
    request.url = packageUrl_;
    CurlTransfer::Options options;
    options.connectTimeoutMs = connectTimeoutS_ * 1000L;
    options.totalTimeoutMs = 0;
    options.maxBytes = kMaxPackBytes;
    options.cancel = &cancel_;
    bool writeFailed = false;
    int lastPercent = -1;
    const CurlTransfer::Result result = CurlTransfer::perform(
        request, options,
        [fd, &writeFailed](const char* data, std::size_t size) {
            writeFailed = !writeAll(fd, data, size);
            return !writeFailed;
        },
        [this, &lastPercent](std::int64_t now, std::int64_t total) {
            if (total <= 0) return;
            // The product is 64-bit because 512 MiB times 100 does not fit in 32 bits. With now 3
            // and total 8 this gives 37, and further calls at 37 post nothing.
            const int percent = static_cast<int>(now * 100 / total);
            if (percent != lastPercent) reportProgress(lastPercent = percent);
        });
    // close() stands first so that it runs even after a failed write; its own error counts too,
    // since a write error may surface only then.
    writeFailed = (::close(fd) != 0) || writeFailed;

    const std::string path = CurlTransfer::loggablePath(packageUrl_);
    std::string error;
    // A failed write also makes the transfer fail, so it is tested first to be reported as
    // kCreateFile instead of kNetwork.
    if (writeFailed) {
        outcome.errorCode = kCreateFile;
    } else if (!result.succeeded()) {
        log("pack %s: failed (%s)", path.c_str(), result.failure().c_str());
        outcome.errorCode = kNetwork;
    } else {
        if (lastPercent != 100) reportProgress(100);
        if (!PackUnzipper::unpack(zipPath, storagePath_, cancel_, error)) {
            log("pack %s: refused (%s)", path.c_str(), error.c_str());
            outcome.errorCode = kUncompress;
        }
    }
    std::remove(zipPath.c_str());
    return outcome;
}

void AssetsDownloader::reportProgress(int percent) {
    postToMain([this, percent] {
        if (delegate_) delegate_->onProgress(percent);
    });
}

void AssetsDownloader::finish(const Outcome& outcome) {
    postToMain([this, outcome] {
        if (outcome.errorCode >= 0) {
            if (delegate_) delegate_->onError(outcome.errorCode);
            return;
        }
        // The pack's files are new to the lookups of relative names.
        FileUtils::getInstance()->forgetResolvedNames();
        // Stored only after a successful unpack, so a failed run keeps the old version and the
        // next update() tries again.
        UserDefault::getInstance()->setStringForKey(kVersionKey, outcome.version);
        UserDefault::getInstance()->flush();
        if (delegate_) delegate_->onSuccess();
    });
}

void AssetsDownloader::postToMain(std::function<void()> job) {
    std::weak_ptr<char> alive = alive_;
    MainThreadQueue::getInstance().post([alive, job = std::move(job)] {
        if (!alive.expired()) job();
    });
}

}  // namespace engine
