// Handlers of the friend, energy-gift, chest and mail replies. Some mail kinds are answered at
// once, without asking the player.

#include <map>
#include <vector>

#include "app/AnimationManager.h"
#include "app/TipLayer.h"
#include "base/ObserverName.h"
#include "data/player/Friends.h"
#include "data/player/InviteFriends.h"
#include "data/player/MailModels.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "net/handlers/HandlerPost.h"
#include "net/handlers/ScreenStatics.h"
#include "net/handlers/SocialCodes.h"
#include "net/link/ClientBase.h"
#include "net/records/Handlers.h"

namespace {

FriendsInfo friendOf(const tagGMDT_FRIENDS& entry) {
    FriendsInfo info;
    info.roleId = entry.roleId;
    info.level = entry.level;
    info.stars = entry.stars;
    info.iconId = entry.iconId;
    info.name = entry.name;
    return info;
}

// Read afresh for each request, so a confirmation carries the token the player's data holds at
// that moment.
const std::string& token() { return UserDataModel::getInstance()->getUserData().token; }

// Answers one friend mail; roleId names the other player, and the enum goes out as its plain byte.
void confirmFriend(uint32_t roleId, FriendAnswer answer) {
    tagGMPKG_FRIENDS_ADD_CONFIRM_REQ request;
    request.token = token();
    request.roleId = roleId;
    request.answer = uint8_t(answer);
    ClientBase::Instance()->sendMsg(GMPKG_FRIENDS_ADD_CONFIRM_REQ, &request, false);
}

void confirmVigor(uint32_t roleId, EnergyAnswer answer) {
    tagGMPKG_VIGOR_GAIN_CONFIRM_REQ request;
    request.token = token();
    request.roleId = roleId;
    request.answer = uint8_t(answer);
    ClientBase::Instance()->sendMsg(GMPKG_VIGOR_GAIN_CONFIRM_REQ, &request, false);
}

// Unlike the other two confirmations this one also names the gate, since an answer about a floor
// lock concerns one lock and not just one friend.
void confirmUnlock(uint32_t roleId, uint32_t gateId, HelpAnswer answer) {
    tagGMPKG_GATE_UNLOCK_CONFIRM_REQ request;
    request.token = token();
    request.roleId = roleId;
    request.gateId = gateId;
    request.answer = uint8_t(answer);
    ClientBase::Instance()->sendMsg(GMPKG_GATE_UNLOCK_CONFIRM_REQ, &request, false);
}

// The gate of a floor lock: each floor holds 15 levels.
constexpr uint32_t kLevelsPerFloor = 15;

// Sorts one mail by kind: some wait in a model's list for the player's decision, the others are
// applied or answered on the spot. Only an accepted friend request posts a notification from here;
// queued rows are stored silently.
void applyMail(const tagGMDT_MAIL& mail) {
    UserDataModel* player = UserDataModel::getInstance();
    // The enum has a fixed underlying type, so a kind it does not list is still a valid value and
    // falls through to default, where it is ignored without an answer.
    switch (FriendMailType(mail.mailType)) {
        case FriendMailType::FriendRequest:
            AddFriendModel::getInstance()->mailList.push_back({mail.senderName, mail.senderIconId, mail.senderId});
            break;
        case FriendMailType::FriendAccepted: {
            FriendsInfo info;
            info.roleId = mail.senderId;
            info.level = mail.senderLevel;
            info.stars = mail.senderStars;
            info.iconId = mail.senderIconId;
            info.name = mail.senderName;
            // The friend is stored before FRIENDUI goes out, because postReply notifies at once
            // and observers redraw from the model.
            Friends::getInstance()->addFriend(info);
            postReply(ObserverName::FRIENDUI);
            confirmFriend(mail.senderId, FriendAnswer::AcceptedAck);
            break;
        }
        case FriendMailType::FriendNotice: confirmFriend(mail.senderId, FriendAnswer::NoticeAck); break;
        case FriendMailType::EnergyAsked:
        case FriendMailType::EnergyGiven:
        case FriendMailType::EnergyGivenBack:
            // Three kinds share this list, so the row keeps mailType to tell a request for energy
            // from a gift or a return.
            FreeSpiritModel::getInstance()->mailList.push_back(
                {mail.senderName, mail.senderIconId, mail.senderId, mail.mailType});
            break;
        case FriendMailType::EnergyNotice12: confirmVigor(mail.senderId, EnergyAnswer::RefuseGift); break;
        case FriendMailType::EnergyNotice14: confirmVigor(mail.senderId, EnergyAnswer::Notice14Ack); break;
        case FriendMailType::EnergyNotice15: confirmVigor(mail.senderId, EnergyAnswer::Notice15Ack); break;
        case FriendMailType::HelpAsked:
            HelpUnlockModel::getInstance()->mailList.push_back(
                {mail.senderName, mail.senderIconId, mail.senderId, mail.gateId});
            break;
        case FriendMailType::HelpGiven: {
            // Help counts only for the floor lock the player stands at.
            const UserData& data = player->getUserData();
            // The lock's gate is the last level of its floor: with unlockId 3 only gate 45
            // matches, and help for gate 30 or 60 is neither counted nor confirmed. Both sides are
            // widened to 64 bits so that the product cannot overflow and signedness does not
            // affect the comparison.
            if (int64_t(mail.gateId) != int64_t(data.unlockId) * kLevelsPerFloor) break;
            player->setUnlockAgreeNum(data.unlockAgreeNum + 1);
            confirmUnlock(mail.senderId, mail.gateId, HelpAnswer::HelpCounted);
            break;
        }
        case FriendMailType::HelpNotice22:
            confirmUnlock(player->getUserData().id, mail.gateId, HelpAnswer::Notice22Ack);
            break;
        default: break;
    }
}

}  // namespace

void ProcGMPKG_FRIENDS_OPEN_ACK(tagGMPKG_FRIENDS_OPEN_ACK* record) {
    // The screens that ask for the list empty it first.
    for (const tagGMDT_FRIENDS& entry : record->friends) Friends::getInstance()->addFriend(friendOf(entry));
    // Raised before the post so that observers already see the new count. An accepted friend
    // request posts FRIENDUI too but leaves the count alone, which lets a waiting screen tell the
    // two apart.
    ++FriendListReplies::count;
    postReply(ObserverName::FRIENDUI);
}

// Both statics are written before FINDUI is posted, since observers run inside that call. The post
// follows a failed lookup as well, so the screen can show that nobody was found.
void ProcGMPKG_FRIENDS_FIND_ACK(tagGMPKG_FRIENDS_FIND_ACK* record) {
    FindByIdAnswer::isExist = record->result == SocialResult::kOk;
    if (record->result == SocialResult::kOk) FindByIdAnswer::findInfo = {record->level, record->iconId, record->name};
    postReply(ObserverName::FINDUI);
}

// The record is not examined: observers are told that a reply came, not whether the request
// succeeded.
void ProcGMPKG_FRIENDS_ADD_ACK(tagGMPKG_FRIENDS_ADD_ACK*) { postReply(ObserverName::FIND_RAND_FRIEND_ADD_FRIEND); }

// A failed search keeps the previous candidates but is still announced.
void ProcGMPKG_FRIENDS_RAND_FIND_ACK(tagGMPKG_FRIENDS_RAND_FIND_ACK* record) {
    if (record->result == SocialResult::kOk) {
        std::vector<FriendsInfo> candidates;
        for (const tagGMDT_FRIENDS& entry : record->friends) candidates.push_back(friendOf(entry));
        Friends::getInstance()->setRandomCandidates(std::move(candidates));
    }
    postReply(ObserverName::FIND_RAND_FRIEND);
}

void ProcGMPKG_VIGOR_GAIN_ACK(tagGMPKG_VIGOR_GAIN_ACK* record) {
    static constexpr uint32_t kEnergyBottle = 1;
    static constexpr unsigned kAskedText = 48;
    // The bottle depends on gained alone and the tip on result alone, so one reply can bring
    // either, both or neither.
    if (record->gained == 1) {
        UserDataModel::getInstance()->getPackage()->addItem(kEnergyBottle, 1);
        AnimationManager::getInstance()->itemGetCartoon(engine::Vec2(300, 400), kEnergyBottle,
                                                        engine::Director::getInstance()->getRunningScene(), 0);
    }
    if (record->result == SocialResult::kOk) TipLayer::show(kAskedText);
}

// Every acknowledgement of a take or a give is announced, a refused one too: each settles the
// oldest energy row waiting for it, which reads the result. A confirm that used up today's
// allowance still counts.
void ProcGMPKG_VIGOR_GAIN_CONFIRM_ACK(tagGMPKG_VIGOR_GAIN_CONFIRM_ACK* record) {
    const bool counted = record->result == SocialResult::kOk || record->result == SocialResult::kAllowanceUsedUp;
    // Stored ahead of the switch because the energy row reads it while the notification is being
    // delivered.
    EnergyAnswerResult::result = record->result;
    // The server echoes the answer it was sent, which selects the allowance to update: taking
    // changes canRecive, giving changes canSend. Refusals and the two notice answers reach default
    // and announce nothing.
    switch (EnergyAnswer(record->answer)) {
        case EnergyAnswer::TakeGift:
        case EnergyAnswer::TakeGiftBack:
            // Results 0 and 6 both bring a valid remaining count; after any other result the old
            // allowance stands.
            if (counted) FreeSpiritModel::canRecive = record->remaining;
            postReply(ObserverName::SpiritAgreeANDGet);
            break;
        case EnergyAnswer::Give:
            if (counted) FreeSpiritModel::canSend = record->remaining;
            postReply(ObserverName::BegSpiritSend);
            break;
        default: break;
    }
}

// Settles a send-back. Unlike a confirmation, a used-up allowance here stores -1 instead of the
// record's remaining count, and any other failure leaves canSend as it was. The post follows in
// every case, so the waiting row is settled even by a refusal.
void ProcGMPKG_VIGOR_FEEDBACK_ACK(tagGMPKG_VIGOR_FEEDBACK_ACK* record) {
    EnergyAnswerResult::result = record->result;
    if (record->result == SocialResult::kOk) {
        FreeSpiritModel::canSend = record->remaining;
    } else if (record->result == SocialResult::kAllowanceUsedUp) {
        FreeSpiritModel::canSend = -1;
    }
    postReply(ObserverName::BegSpiritSend);
}

void ProcGMPKG_VIGOR_GAINROLES_ACK(tagGMPKG_VIGOR_GAINROLES_ACK* record) {
    FriendBegedModel::getInstance()->initBegedVec(record->roleIds);
    postReply(ObserverName::EMAILFRIENDLIST);
}

// Only success and a refused code are announced; any other result passes silently.
void ProcGMPKG_CHESTS_GIVE_ACK(tagGMPKG_CHESTS_GIVE_ACK* record) {
    if (record->result == SocialResult::kOk) {
        postReply(ObserverName::ActiCodeSuc);
    } else if (record->result == SocialResult::kCodeRefused) {
        postReply(ObserverName::ActiCodeFail);
    }
}

void ProcGMPKG_CHESTS_OPEN_ACK(tagGMPKG_CHESTS_OPEN_ACK* record) {
    postReply(record->result == SocialResult::kOk ? ObserverName::InviteOpenChestSuc : ObserverName::InviteOpenChestFail);
}

void ProcGMPKG_CHESTS_LIST_ACK(tagGMPKG_CHESTS_LIST_ACK* record) {
    static constexpr std::size_t kMaxInvited = 10;
    std::map<int, InviteFriendElem*> invited;
    // Takes at most the first ten entries, keyed 0 to 9 in the order received; later ones are
    // dropped.
    for (std::size_t i = 0; i < record->invited.size() && i < kMaxInvited; ++i) {
        const tagGMDT_CHESTS& entry = record->invited[i];
        // The elements travel as raw pointers in the map given to setData, and this handler does
        // not delete them.
        auto* elem = new InviteFriendElem();
        // The low four bits of rewardFlags stand for the four rewards. A value of 5 passes nonzero
        // for the first and third, and zero for the second and fourth.
        elem->setRewardOneFlag(entry.rewardFlags & 1u);
        elem->setRewardTwoFlag(entry.rewardFlags & 2u);
        elem->setRewardThreeFlag(entry.rewardFlags & 4u);
        elem->setRewardFourFlag(entry.rewardFlags & 8u);
        elem->setIconId(entry.iconId);
        elem->setPassNum(int(entry.passNum));
        elem->setStarNum(entry.starNum);
        elem->setName(entry.name);
        elem->setID(int(entry.roleId));
        invited[int(i)] = elem;
    }
    UserDataModel::getInstance()->getInviteFriends()->setData(invited);
    postReply(ObserverName::INVITEUI);
    // Follows INVITEUI, so observers of the list have been notified before the code entry is asked
    // for.
    if (record->codeUsed == 0) postReply(ObserverName::ShowActiCodeUI);
}

void ProcGMPKG_MAIL_LIST_NTF(tagGMPKG_MAIL_LIST_NTF* record) {
    static constexpr std::size_t kMaxMails = 30;
    // Mails are applied in list order, and those past the thirtieth are neither queued nor
    // answered.
    for (std::size_t i = 0; i < record->mails.size() && i < kMaxMails; ++i) applyMail(record->mails[i]);
}
