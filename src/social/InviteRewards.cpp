/*
 * Sends the chest and code requests of the invitation screen and adds the rewards to the player's
 * data when the success notification arrives. The handlers take nothing from the notification, so
 * what gets paid rests on the state kept here: the number of the one pending chest and the count
 * of unanswered codes.
 */
#include "social/InviteRewards.h"

#include <string>

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/InviteFriendRewardDataModel.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "net/link/ClientBase.h"
#include "net/records/Records.h"
#include "social/SocialUi.h"

namespace {
constexpr int kChestItems = 3;
}  // namespace

InviteRewards::InviteRewards() {
    NotificationCenterExtra* hub = NotificationCenterExtra::getInstance();
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(InviteRewards::onChestOpened), ObserverName::InviteOpenChestSuc,
                         nullptr);
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(InviteRewards::onChestRefused),
                         ObserverName::InviteOpenChestFail, nullptr);
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(InviteRewards::onCodeAccepted), ObserverName::ActiCodeSuc,
                         nullptr);
    hub->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(InviteRewards::onCodeRefused), ObserverName::ActiCodeFail,
                         nullptr);
}

InviteRewards::~InviteRewards() { NotificationCenterExtra::getInstance()->removeAll(this); }

bool InviteRewards::openChest(uint32_t roleId, int chest) {
    if (chestPending()) return false;
    // Zero means that no request is out, so chest must be 1 or more; a 0 would be sent but never
    // paid.
    pendingChest_ = chest;
    tagGMPKG_CHESTS_OPEN_REQ request;
    request.token = SocialUi::token();
    request.roleId = roleId;
    request.chest = uint8_t(chest);
    ClientBase::Instance()->sendMsg(GMPKG_CHESTS_OPEN_REQ, &request, false);
    return true;
}

void InviteRewards::sendCode(uint32_t code) {
    ++codesOut_;
    tagGMPKG_CHESTS_GIVE_REQ request;
    request.token = SocialUi::token();
    request.code = code;
    ClientBase::Instance()->sendMsg(GMPKG_CHESTS_GIVE_REQ, &request, false);
}

void InviteRewards::payChest(int chest) {
    InviteFriendRewardDataModel* table = InviteFriendRewardDataModel::getInstance();
    UserDataModel* player = UserDataModel::getInstance();
    // A table value of 0 means the chest holds none of this reward, and the call is skipped.
    if (const int gold = table->getDataWithCheckPointNum(chest, "GoldNum")) player->addCoin(unsigned(gold), kChestReason);
    if (const int silver = table->getDataWithCheckPointNum(chest, "SilverNum")) player->addSilver(unsigned(silver));
    for (int n = 1; n <= kChestItems; ++n) {
        const int id = table->getDataWithCheckPointNum(chest, "Item" + std::to_string(n) + "ID");
        const int count = table->getDataWithCheckPointNum(chest, "Item" + std::to_string(n) + "Num");
        // A slot pays only when both its ID and its count are set.
        if (id != 0 && count != 0) player->getPackage()->addItem(uint32_t(id), uint16_t(count));
    }
}

void InviteRewards::onChestOpened(engine::Ref* /*sender*/) {
    if (!chestPending()) return;
    const int chest = pendingChest_;
    // Cleared before paying, so a repeated success notification finds nothing pending and pays
    // nothing.
    pendingChest_ = 0;
    payChest(chest);
}

// Frees the slot without paying, so openChest accepts the next request.
void InviteRewards::onChestRefused(engine::Ref* /*sender*/) { pendingChest_ = 0; }

// The code pays once: a second acceptance (of a code sent again before the first answer) pays
// nothing more.
void InviteRewards::onCodeAccepted(engine::Ref* /*sender*/) {
    if (codesOut_ == 0) return;
    codesOut_ = 0;
    UserDataModel::getInstance()->addSilver(unsigned(kCodeSilver));
    UserDataModel::getInstance()->getPackage()->addItem(kCodeItem, kCodeItemCount);
}

void InviteRewards::onCodeRefused(engine::Ref* /*sender*/) {
    // A refusal takes back one request: with two out, one remains and can still be paid. The guard
    // matters after an acceptance has reset the count, since a negative count would pass the zero
    // test in onCodeAccepted.
    if (codesOut_ > 0) --codesOut_;
}
