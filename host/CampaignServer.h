#pragma once

// The game server a campaign plays against when it does not play offline: the campaign asks it
// at the end what it received.
class CampaignServer {
public:
    virtual ~CampaignServer() = default;
    // The client data synchronisations received so far.
    virtual int synchronisationsReceived() const = 0;
};
