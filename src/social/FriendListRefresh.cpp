/*
 * Keeps one friend list request in flight and folds whatever is asked for meanwhile, or during a
 * batch, into a single later one. The held request goes out at the batch end or at the reply,
 * whichever comes last. A reply is recognised by a counter, since the notification alone does not
 * prove that a list came.
 */
#include "social/FriendListRefresh.h"

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/player/Friends.h"
#include "net/handlers/ScreenStatics.h"
#include "net/link/ClientBase.h"
#include "net/records/Records.h"
#include "social/SocialUi.h"

FriendListRefresh::FriendListRefresh() {
    NotificationCenterExtra::getInstance()->registeObserver(
        this, ENGINE_CALLFUNCO_SELECTOR(FriendListRefresh::onFriendList), ObserverName::FRIENDUI, nullptr);
}

FriendListRefresh::~FriendListRefresh() { NotificationCenterExtra::getInstance()->removeAll(this); }

void FriendListRefresh::request() {
    if (batching_ || out_) {
        again_ = true;
        return;
    }
    send();
}

void FriendListRefresh::endBatch() {
    batching_ = false;
    if (again_ && !out_) {
        again_ = false;
        send();
    }
}

void FriendListRefresh::send() {
    out_ = true;
    // Read before sending, so a different count later means a list has arrived since this request.
    repliesAtSend_ = FriendListReplies::count;
    Friends::getInstance()->setData({});
    tagGMPKG_FRIENDS_OPEN_REQ request;
    request.token = SocialUi::token();
    ClientBase::Instance()->sendMsg(GMPKG_FRIENDS_OPEN_REQ, &request, false);
}

// FRIENDUI also follows a friend added by mail; only a friend list ends the request.
void FriendListRefresh::onFriendList(engine::Ref* /*sender*/) {
    if (!out_ || FriendListReplies::count == repliesAtSend_) return;
    out_ = false;
    if (again_ && !batching_) {
        again_ = false;
        send();
    }
}
