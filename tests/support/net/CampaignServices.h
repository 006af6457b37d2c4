#pragma once

#include "support/engine/FakeHttpServer.h"
#include "support/net/ScriptedGameServer.h"

// The services a whole game plays against on loopback: the update service has nothing to
// download, the web login gives the visitor a token, and the scripted game server accepts the
// login and the synchronisations. While it lives the game is pointed at them, and they answer
// however long the run takes.
class CampaignServices {
public:
    CampaignServices();
    ~CampaignServices();
    CampaignServices(const CampaignServices&) = delete;
    CampaignServices& operator=(const CampaignServices&) = delete;

    const ScriptedGameServer& gameServer() const { return gameServer_; }

private:
    test_support::FakeHttpServer updateService_;
    test_support::FakeHttpServer webLogin_;
    ScriptedGameServer gameServer_;
};
