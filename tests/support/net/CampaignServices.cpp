#include "support/net/CampaignServices.h"

#include "BuildSettings.h"
#include "net/link/ClientBase.h"
#include "net/login/LoginLayer.h"
#include "net/login/WebLogin.h"
#include "net/update/UpdateService.h"

CampaignServices::CampaignServices(std::chrono::milliseconds lifetime) : gameServer_(lifetime) {
    updateService_.setResponse("/validate.php", {200, R"({"ret":0,"msg":{"filelist":[]}})"});
    webLogin_.setResponse("/", {200, R"({"ret":0,"msg":{"token":"campaign-token"}})"});
    UpdateService::setEndpoint("127.0.0.1", updateService_.port());
    WebLogin::setServiceUrl(webLogin_.url("/"));
    LoginLayer::setGameServer(ScriptedGameServer::host(), gameServer_.port());
}

CampaignServices::~CampaignServices() {
    LoginLayer::setGameServer(BuildSettings::kWebHost, ClientBase::kGameServerPort);
    WebLogin::setServiceUrl("");
    UpdateService::resetEndpoint();
}
