#pragma once

#include "base/Singleton.h"
#include "engine/core/Ref.h"

// Asks the game server for the friend list again after friend requests were accepted: the list
// is emptied and GMPKG_FRIENDS_OPEN_REQ sent, and the reply refills it. One request is out at a
// time, since every reply appends its friends: an acceptance while one is out waits for its reply
// and then asks once more. A batch (agree-all) asks once, after all its acceptances.
class FriendListRefresh : public engine::Ref, public Singleton<FriendListRefresh> {
public:
    void request();
    void beginBatch() { batching_ = true; }
    void endBatch();
    bool isOut() const { return out_; }

private:
    friend class Singleton<FriendListRefresh>;
    FriendListRefresh();
    ~FriendListRefresh() override;
    void send();
    void onFriendList(engine::Ref* sender);

    bool out_ = false;
    bool again_ = false;
    bool batching_ = false;
    unsigned repliesAtSend_ = 0;
};
