// The campaign against services: blocksplash_campaign takes blocksplash's options and, without
// --offline, plays against the fake update, web-login and game services of the test support,
// started in-process on loopback. The shipped blocksplash carries none of them.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "host/Campaign.h"
#include "host/CampaignServer.h"
#include "host/HostFiles.h"
#include "host/HostOptions.h"
#include "scenes/AppDelegate.h"
#include "support/net/CampaignServices.h"

namespace {

class ScriptedServerView : public CampaignServer {
public:
    explicit ScriptedServerView(const ScriptedGameServer& server) : server_(server) {}
    int synchronisationsReceived() const override { return server_.received(1621); }

private:
    const ScriptedGameServer& server_;
};

int play(const HostOptions& options, AppDelegate& app) {
    HostFiles::prepare(options);
    if (options.offline) return Campaign(options).run(app);
    CampaignServices services;
    const ScriptedServerView view(services.gameServer());
    return Campaign(options, &view).run(app);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = HostOptions::parse(argc, argv, &error);
    if (!options || !options->campaign) {
        std::fprintf(stderr, "blocksplash_campaign: %s\n%s", options ? "--campaign is required" : error.c_str(),
                     HostOptions::usage());
        return 2;
    }
    AppDelegate app;
    const int status = play(*options, app);
    // The HTTP worker must be joined before static objects go away at exit.
    engine::HttpClient::destroyInstance();
    return status;
}
