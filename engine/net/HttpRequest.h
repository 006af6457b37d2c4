#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class HttpClient;
class HttpResponse;
class Ref;

// What to send and whom to tell. Built and handed to HttpClient::send on the main thread.
class HttpRequest {
public:
    enum class Type { GET, POST };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    HttpRequest() = default;
    HttpRequest(const HttpRequest& other);
    HttpRequest(HttpRequest&& other) noexcept;
    HttpRequest& operator=(HttpRequest other) noexcept;
    ~HttpRequest();

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setRequestData(const char* data, std::size_t size) { data_.assign(data, data + size); }
    const std::vector<char>& getRequestData() const { return data_; }
    // Each entry is one "Name: value" line.
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    // The target is retained until the completion has run (or was dropped), so a screen that
    // waits for a reply cannot be freed under its own callback.
    void setResponseCallback(Ref* target, Callback callback);
    void setResponseCallback(Callback callback) { setResponseCallback(nullptr, std::move(callback)); }
    const Callback& getCallback() const { return callback_; }
    Ref* getTarget() const { return target_; }

private:
    std::string url_;
    Type type_ = Type::GET;
    std::vector<char> data_;
    std::vector<std::string> headers_;
    std::string tag_;
    Callback callback_;
    Ref* target_ = nullptr;
};

}  // namespace engine
