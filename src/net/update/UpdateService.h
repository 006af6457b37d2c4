#pragma once

#include <string>

// Addresses and signatures of the resource update service. Every signature is the MD5 of the
// named texts joined without separators, with the build's 5-character signing text last.
class UpdateService {
public:
    static constexpr const char* kProductName = "Blocksplash";
    static constexpr int kDefaultPort = 8088;

    // The service's host and port; the build's update host and 8088 unless changed (tests).
    static void setEndpoint(const std::string& host, int port);
    static void resetEndpoint();

    static std::string validateUrl();
    // The form of the update check for a date text D: "pname=P&date=D&sig=MD5(P D sign)".
    static std::string validateBody(const std::string& date);
    // The local date as years since 1900, month 0 to 11 and day of month, run together.
    static std::string todayText();

    static std::string versionFileUrl(const std::string& version);
    static std::string packUrl(const std::string& version, const std::string& file);

private:
    static std::string root();
};
