#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// The outcome of one request, handed to its completion on the main thread.
class HttpResponse {
public:
    HttpResponse(std::string tag, bool succeeded, long responseCode, std::vector<char> data,
                 std::string error)
        : tag_(std::move(tag)),
          succeeded_(succeeded),
          responseCode_(responseCode),
          data_(std::move(data)),
          error_(std::move(error)) {}

    // True when a whole reply with a 2xx status arrived.
    bool isSucceed() const { return succeeded_; }
    // The HTTP status, 0 when no reply arrived.
    long getResponseCode() const { return responseCode_; }
    const std::vector<char>& getResponseData() const { return data_; }
    // Why the request failed; empty on success.
    const std::string& getErrorBuffer() const { return error_; }
    const std::string& getTag() const { return tag_; }

private:
    std::string tag_;
    bool succeeded_;
    long responseCode_;
    std::vector<char> data_;
    std::string error_;
};

}  // namespace engine
