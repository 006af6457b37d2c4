/*
 * Runs one libcurl transfer to its end on the calling thread, passing received bytes to a sink
 * instead of storing them. perform() sets up a handle whose callbacks share a TransferState on its
 * stack: onData() enforces the size cap before the sink sees a piece, and onProgress() polls the
 * cancel flag and forwards progress. A reply with an HTTP error status still counts as
 * transferred, so callers need Result::succeeded() to tell.
 */
#include "engine/net/CurlTransfer.h"

#include <mutex>

#include <curl/curl.h>

namespace engine {

namespace {

// A transfer that moves less than one byte a second for this long has stalled.
constexpr long kStallSeconds = 30;

struct TransferState {
    const CurlTransfer::Options* options;
    const CurlTransfer::Sink* sink;
    const CurlTransfer::Progress* progress;
    std::size_t received = 0;
    bool tooLarge = false;
};

void initCurlOnce() {
    // Two workers may start their first transfer at the same moment; call_once makes the second
    // wait until the global setup is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    const size_t bytes = size * count;
    // received never exceeds maxBytes, so the subtraction cannot wrap. With maxBytes 4096 and
    // received 4000, a piece of 96 bytes passes and one of 97 is refused; returning 0 for it makes
    // libcurl abort.
    if (bytes > state->options->maxBytes - state->received) {
        state->tooLarge = true;
        return 0;
    }
    state->received += bytes;
    return (*state->sink)(data, bytes) ? bytes : 0;
}

int onProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
    auto* state = static_cast<TransferState*>(user);
    const std::atomic<bool>* cancel = state->options->cancel;
    if (cancel && cancel->load()) return 1;
    if (*state->progress) (*state->progress)(dlNow, dlTotal);
    return 0;
}

}  // namespace

CurlTransfer::Result CurlTransfer::perform(const Request& request, const Options& options,
                                           const Sink& sink, const Progress& progress) {
    initCurlOnce();
    Result result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "cannot create a transfer";
        return result;
    }
    curl_slist* headers = nullptr;
    for (const std::string& header : request.headers) headers = curl_slist_append(headers, header.c_str());

    TransferState state{&options, &sink, &progress};
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    // libcurl leaves the progress callback uncalled unless this is 0, and cancelling depends on
    // that callback.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes; otherwise the
        // body would be measured as text and end at its first zero byte.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, request.body.empty() ? "" : request.body.data());
    }

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    result.transferred = code == CURLE_OK;
    // Tested first because a refusal in onData() shows up in code only as a general write error.
    if (state.tooLarge) {
        result.error = "reply too large";
    } else if (code != CURLE_OK) {
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

std::string CurlTransfer::loggablePath(const std::string& url) {
    std::size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    const std::size_t slash = url.find('/', start);
    if (slash == std::string::npos) return "/";
    const std::size_t end = url.find_first_of("?#", slash);
    // For host/p/a.zip?x=1 slash is 4 and end is 12, so the 8 characters /p/a.zip remain.
    return url.substr(slash, end == std::string::npos ? std::string::npos : end - slash);
}

}  // namespace engine
