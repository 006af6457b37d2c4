/*
 * Posts the signed login form and turns a good reply into a UserDataModel::Login() call with the
 * token. HttpPost() builds the form and returns without a result; the outcome arrives in
 * onHttpRequestCompleted(), which checks size, JSON shape, return code and token in turn and stops
 * at the first that fails. Only the listed refusals show a text, so a caller that must not wait
 * forever needs its own time limit, as LoginLayer has.
 */
#include "net/login/WebLogin.h"

#include <rapidjson/document.h>

#include "BuildSettings.h"
#include "app/DeviceInfo.h"
#include "app/TipLayer.h"
#include "data/ChineseTextModel.h"
#include "data/player/UserDataModel.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/Md5.h"
#include "engine/services/BoundedJson.h"
#include "net/web/PercentEncoding.h"

namespace {

// The refusals the web service explains, with the text shown for each.
struct Refusal {
    int ret;
    int text;
};
// Pairs a return code with a text number: a reply with ret 10030 shows text 85.
constexpr Refusal kRefusals[] = {{10020, 84}, {10030, 85}, {10005, 86}};

}  // namespace

std::string WebLogin::signature(const std::string& account, const std::string& password) {
    return engine::md5Hex(account + password + BuildSettings::kSignText7);
}

// The flag and the signature go in unencoded, being only digits and hex letters.
std::string WebLogin::buildForm(const std::string& account, const std::string& password,
                                const std::string& deviceId, int flag) {
    // Encoded so that an '&', '=', '+' or '%' typed in a password reaches the service as typed;
    // the signature is over the texts as typed.
    return "openid=" + percentEncode(account) + "&password=" + percentEncode(password) +
           "&phonemodel=" + percentEncode(deviceId) + "&flag=" + std::to_string(flag) +
           "&sig=" + signature(account, password);
}

std::string& WebLogin::overrideUrl() {
    static std::string url;
    return url;
}

void WebLogin::setServiceUrl(const std::string& url) { overrideUrl() = url; }

std::string WebLogin::serviceUrl() {
    // An empty override counts as unset, so setting an empty text brings the default address back.
    if (!overrideUrl().empty()) return overrideUrl();
    return std::string("http://") + BuildSettings::kWebHost + "/";
}

void WebLogin::HttpPost(engine::Ref* target, const std::string& account, const std::string& password,
                        int flag) {
    // For a visitor without a stored account, the account, password and device fields all carry
    // the device id.
    const std::string form = buildForm(account, password, DeviceInfo::getInstance()->getDeviceId(), flag);
    engine::HttpRequest request;
    request.setUrl(serviceUrl());
    request.setRequestType(engine::HttpRequest::Type::POST);
    request.setRequestData(form.data(), form.size());
    request.setTag(kRequestTag);
    request.setResponseCallback(target, &WebLogin::onHttpRequestCompleted);
    engine::HttpClient::getInstance()->send(std::move(request));
}

void WebLogin::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response || !response->isSucceed()) return;
    const std::vector<char>& body = response->getResponseData();
    // The size is bounded before parsing, so an oversized body costs no parsing work.
    if (body.empty() || body.size() > kMaxReplyBytes) return;

    rapidjson::Document reply;
    if (!engine::parseBoundedJson(body.data(), body.size(), reply) || !reply.IsObject()) return;

    const auto ret = reply.FindMember("ret");
    // A reply without ret is treated like ret 0 and goes on to the token; a ret that is not an
    // integer ends the handling.
    if (ret != reply.MemberEnd()) {
        if (!ret->value.IsInt()) return;
        for (const Refusal& refusal : kRefusals) {
            if (ret->value.GetInt() == refusal.ret) {
                TipLayer::showMsg(ChineseTextModel::getInstance()->getDataWithCheckPointNum(refusal.text));
                return;
            }
        }
        if (ret->value.GetInt() != 0) return;
    }

    const auto msg = reply.FindMember("msg");
    if (msg == reply.MemberEnd() || !msg->value.IsObject()) return;
    const auto token = msg->value.FindMember("token");
    if (token == msg->value.MemberEnd() || !token->value.IsString()) return;
    if (token->value.GetStringLength() > kMaxTokenBytes) return;
    // The explicit length keeps the token whole even if it contains a zero byte.
    UserDataModel::getInstance()->Login(std::string(token->value.GetString(), token->value.GetStringLength()));
}
