#pragma once

#include <cstddef>
#include <string>

namespace engine {
class HttpClient;
class HttpResponse;
class Ref;
}  // namespace engine

// The web service's half of the login: a signed form posted over HTTP whose JSON reply carries the
// token that the game-server login presents. The reply is outside input and is checked before use.
class WebLogin {
public:
    static constexpr std::size_t kMaxReplyBytes = 16 * 1024;
    // The login record carries the token as a text of at most 32 bytes; a longer one is a bad reply.
    static constexpr std::size_t kMaxTokenBytes = 32;
    static constexpr const char* kRequestTag = "POST Login";

    // MD5 of account + password + the build's signing text, as 32 lowercase hex digits.
    static std::string signature(const std::string& account, const std::string& password);
    // The form as the web service reads it; each value percent-encoded.
    static std::string buildForm(const std::string& account, const std::string& password,
                                 const std::string& deviceId, int flag);

    // The service's root address: "http://" + the build's web host + "/" unless set (tests).
    static void setServiceUrl(const std::string& url);
    static std::string serviceUrl();

    // Posts the form; the target is kept alive until the reply has been handled on the main thread.
    static void HttpPost(engine::Ref* target, const std::string& account, const std::string& password,
                         int flag);
    static void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

private:
    static std::string& overrideUrl();
};
