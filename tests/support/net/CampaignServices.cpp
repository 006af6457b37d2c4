/*
 * Starts three loopback servers and points the game's global endpoints at them for the lifetime of
 * the object. Because those settings are global, two such objects should not overlap.
 */
#include "support/net/CampaignServices.h"

#include <chrono>

#include "BuildSettings.h"
#include "net/link/ClientBase.h"
#include "net/login/LoginLayer.h"
#include "net/login/WebLogin.h"
#include "net/update/UpdateService.h"

namespace {
// The services stop with the run: their own deadline lies beyond any run's length.
constexpr std::chrono::hours kBeyondAnyRun(24 * 365);
}  // namespace

CampaignServices::CampaignServices() : updateService_(kBeyondAnyRun), webLogin_(kBeyondAnyRun), gameServer_(kBeyondAnyRun) {
    // Answers are in place before the game learns the addresses; an unset path would get a 404.
    updateService_.setResponse("/validate.php", {200, R"({"ret":0,"msg":{"filelist":[]}})"});
    webLogin_.setResponse("/", {200, R"({"ret":0,"msg":{"token":"campaign-token"}})"});
    UpdateService::setEndpoint("127.0.0.1", updateService_.port());
    WebLogin::setServiceUrl(webLogin_.url("/"));
    LoginLayer::setGameServer(ScriptedGameServer::host(), gameServer_.port());
}

CampaignServices::~CampaignServices() {
    // The endpoints are set back first; the member servers stop only after this body.
    LoginLayer::setGameServer(BuildSettings::kWebHost, ClientBase::kGameServerPort);
    WebLogin::setServiceUrl("");
    UpdateService::resetEndpoint();
}
