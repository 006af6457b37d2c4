#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "data/player/FriendsInfo.h"

// A friend request (mail type 1).
struct AddItem {
    std::string senderName;
    int senderIconId = 0;
    uint32_t senderId = 0;
};

// An energy mail: 10 a request for energy, 11 a gift, 13 a gift sent back.
struct SpiritItem {
    std::string senderName;
    int senderIconId = 0;
    uint32_t senderId = 0;
    int mailType = 0;
};

// A request for help to unlock a floor (mail type 20).
struct HelpItem {
    std::string senderName;
    int senderIconId = 0;
    uint32_t senderId = 0;
    uint32_t gateId = 0;  // the floor
};

// The lists below are filled by the friend-mail handler and read and pruned by the mail screens;
// `answeredList` holds positions in `mailList`.
class AddFriendModel : public Singleton<AddFriendModel> {
public:
    std::vector<AddItem> mailList;
    std::vector<int> answeredList;

private:
    friend class Singleton<AddFriendModel>;
    AddFriendModel() = default;
};

class FreeSpiritModel : public Singleton<FreeSpiritModel> {
public:
    std::vector<SpiritItem> mailList;
    std::vector<int> answeredList;
    // Today's energy receipts and sendings left, as the game server reports them; -1 used up.
    static int canRecive;
    static int canSend;

private:
    friend class Singleton<FreeSpiritModel>;
    FreeSpiritModel() = default;
};

class HelpUnlockModel : public Singleton<HelpUnlockModel> {
public:
    std::vector<HelpItem> mailList;
    std::vector<int> answeredList;
    std::vector<FriendsInfo> candidates;  // friends offered on the ask-for-help screen
    std::vector<int> chosenList;          // positions in `candidates`
    std::vector<uint32_t> begedList;      // role ids of the friends already asked
    bool isBeged(uint32_t roleId) const;

private:
    friend class Singleton<HelpUnlockModel>;
    HelpUnlockModel() = default;
};

// The friends who may be asked for energy, and those already asked today.
class FriendBegedModel : public Singleton<FriendBegedModel> {
public:
    std::vector<FriendsInfo> askList;
    std::vector<int> chosenList;  // positions in `askList`
    void initBegedVec(std::vector<uint32_t> ids) { begedIds_ = std::move(ids); }
    const std::vector<uint32_t>& getBegedVec() const { return begedIds_; }
    bool isBeged(uint32_t roleId) const;

private:
    friend class Singleton<FriendBegedModel>;
    FriendBegedModel() = default;
    std::vector<uint32_t> begedIds_;
};

// One mail as the energy-request list keeps it.
class MailItem {
public:
    int getMailID() const { return mailId_; }
    void setMailID(int id) { mailId_ = id; }
    int getIconID() const { return iconId_; }
    void setIconID(int id) { iconId_ = id; }
    int getMailType() const { return mailType_; }
    void setMailType(int type) { mailType_ = type; }

private:
    int iconId_ = 0;
    int mailType_ = 0;
    int mailId_ = 0;
};

// The energy-request mails, referenced, not owned.
class BegSpiritModel : public Singleton<BegSpiritModel> {
public:
    void addItem(MailItem* mail) { mails_.push_back(mail); }
    MailItem* getItem(std::size_t index) const { return index < mails_.size() ? mails_[index] : nullptr; }
    std::size_t getItemNum() const { return mails_.size(); }
    // Removes the first mail with that id.
    void deleteMailMsgByID(int mailId);

private:
    friend class Singleton<BegSpiritModel>;
    BegSpiritModel() = default;
    std::vector<MailItem*> mails_;
};
