/*
 * Builds the addresses and the form body for the update service from the current host and port.
 * root() supplies the common start of the addresses, and sign() makes the signature from the
 * unescaped values. setEndpoint() therefore affects every address built after it.
 */
#include "net/update/UpdateService.h"

#include <cstdio>
#include <ctime>

#include "BuildSettings.h"
#include "base/ToolFunc.h"
#include "engine/net/Md5.h"
#include "net/web/PercentEncoding.h"

namespace {

// A function-local static is initialised on first use, so the order of static construction does
// not matter.
std::string& host() {
    static std::string value = BuildSettings::kUpdateHost;
    return value;
}

int& port() {
    static int value = UpdateService::kDefaultPort;
    return value;
}

std::string sign(const std::string& texts) { return engine::md5Hex(texts + BuildSettings::kSignText5); }

}  // namespace

void UpdateService::setEndpoint(const std::string& newHost, int newPort) {
    host() = newHost;
    port() = newPort;
}

void UpdateService::resetEndpoint() { setEndpoint(BuildSettings::kUpdateHost, kDefaultPort); }

std::string UpdateService::root() { return "http://" + host() + ":" + std::to_string(port()) + "/"; }

std::string UpdateService::validateUrl() { return root() + "validate.php"; }

std::string UpdateService::validateBody(const std::string& date) {
    const std::string product = kProductName;
    return "pname=" + product + "&date=" + date + "&sig=" + sign(product + date);
}

std::string UpdateService::todayText() {
    const std::tm* now = ToolFunc::getLocalTime();
    // Without a local time the date is empty, and validateBody() then signs the product name
    // alone.
    if (!now) return "";
    char text[40];
    // Nothing is padded: 5 March 2024 gives 124, 2 and 5, so "12425".
    std::snprintf(text, sizeof text, "%d%d%d", now->tm_year, now->tm_mon, now->tm_mday);
    return text;
}

// The version and file texts come from the service's reply; escaping keeps a '&', '#' or space in
// them from changing which request is made. The signature covers the texts as they were received.
std::string UpdateService::versionFileUrl(const std::string& version) {
    const std::string product = kProductName;
    return root() + "version.php?pname=" + product + "&v=" + percentEncode(version) + "&sig=" +
           sign(product + version);
}

// For version "1.2" and file "a b" the address carries the escaped file name, while sign() gets
// "Blocksplash1.2a b".
std::string UpdateService::packUrl(const std::string& version, const std::string& file) {
    const std::string product = kProductName;
    return root() + "download.php?pname=" + product + "&v=" + percentEncode(version) + "&file=" + percentEncode(file) +
           "&sig=" + sign(product + version + file);
}
