/*
 * Gives the social tests a clean state, a fake server and a link to it. A request goes from the
 * screen through the link to the server, where requests() reads it back; a reply goes the other
 * way through deliver(), which pumps the link until a handler has run. The two directions meet in
 * connect(), which must come before either is used.
 */
#include "SocialFixture.h"

#include <unistd.h>

#include <csignal>

#include "data/player/Friends.h"
#include "data/player/MailModels.h"
#include "engine/core/Introspection.h"
#include "net/handlers/ScreenStatics.h"
#include "social/FriendEmailLayer.h"
#include "social/FriendListRefresh.h"
#include "social/InviteRewards.h"
#include "social/SocialUi.h"
#include "social/SpiritAnswerQueue.h"
#include "support/net/LinkPump.h"

namespace {

// These models and statics outlive a single test, so leftovers such as a waiting reward or queued
// row would change the next one. It runs both before and after each test.
void resetSocial() {
    Friends::getInstance()->setRandomCandidates({});
    FriendBegedModel::getInstance()->initBegedVec({});
    FriendBegedModel::getInstance()->askList.clear();
    FriendBegedModel::getInstance()->chosenList.clear();
    FreeSpiritModel::canRecive = 0;
    FreeSpiritModel::canSend = 0;
    FindByIdAnswer::isExist = false;
    FindByIdAnswer::findInfo = findUserInfo();
    EnergyAnswerResult::result = 0;
    InviteRewards::destroyInstance();
    FriendListRefresh::destroyInstance();
    SpiritAnswerQueue::destroyInstance();
    FriendEmailLayer::freeSpiritBackNum = 0;
}

}  // namespace

void SocialFixture::SetUp() {
    ScreenFixture::SetUp();
    // With the default action, a write to a closed socket can end the whole process, so such a
    // write does not pass unnoticed.
    std::signal(SIGPIPE, SIG_DFL);
    resetSocial();
    data().token = "tok";
}

void SocialFixture::TearDown() {
    resetSocial();
    ScreenFixture::TearDown();
    // The server is released last, after the base fixture has finished its own tear-down.
    server_.reset();
}

void SocialFixture::connect() {
    server_ = std::make_unique<FakeGameServer>();
    ClientBase* link = ClientBase::Instance();
    // The network thread writes what it is given on its next pass: short passes, so that a
    // request that should not have gone out shows within the wait for more.
    LinkSettings settings;
    settings.pollMs = 5;
    link->setLinkSettings(settings);
    link->init(FakeGameServer::host(), server_->port());
    // Records each dispatched id; deliver() uses the growth of this list to tell that a reply was
    // handled.
    link->proto().setDispatchHook([this](uint16_t id, const uint8_t*, int) { dispatched_.push_back(id); });
    ASSERT_TRUE(pumpUntilConnected(link));
}

// The count covers the packets since connect(), not since the last call. After `count` have
// arrived it waits another 100 ms for one too many, so each passing call takes at least that long.
std::vector<SocialFixture::Packet> SocialFixture::requests(std::size_t count) {
    EXPECT_TRUE(server_->waitForPackets(count)) << "fewer than " << count << " requests";
    EXPECT_FALSE(server_->waitForPackets(count + 1, std::chrono::milliseconds(100))) << "more than " << count;
    return server_->packets();
}

std::vector<uint16_t> SocialFixture::requestIds(std::size_t count) {
    std::vector<uint16_t> ids;
    for (const Packet& packet : requests(count)) ids.push_back(packet.msgId);
    return ids;
}

void SocialFixture::deliver(uint16_t msgId, const std::vector<std::uint8_t>& bytes) {
    // Taken before sending, so that the reply is counted even if it is handled in the first round.
    const std::size_t before = dispatched_.size();
    ASSERT_TRUE(server_->send(bytes));
    ClientBase* link = ClientBase::Instance();
    // Up to 500 rounds with 5 ms of sleep each, about 2.5 seconds, before the reply counts as
    // lost.
    for (int round = 0; round < 500 && dispatched_.size() == before; ++round) {
        link->update(ClientBase::kPumpInterval);
        if (dispatched_.size() == before) usleep(5000);
    }
    ASSERT_GT(dispatched_.size(), before);
    EXPECT_EQ(dispatched_.back(), msgId);
}

void SocialFixture::tapNamed(const std::string& name) {
    engine::ui::Widget* found = widget(name);
    ASSERT_TRUE(found) << name;
    tapNode(found);
}

std::string SocialFixture::textOf(const std::string& name) const { return SocialUi::textOf(widget(name)); }

bool SocialFixture::shown(const std::string& name) const { return engine::introspect::isShown(widget(name)); }

tagGMDT_FRIENDS SocialFixture::candidate(uint32_t roleId, const std::string& name, uint32_t level) {
    tagGMDT_FRIENDS entry;
    entry.roleId = roleId;
    entry.name = name;
    entry.iconId = 2;
    entry.level = level;
    entry.stars = 1;
    return entry;
}

FriendsInfo SocialFixture::friendInfo(uint32_t roleId, const std::string& name, uint32_t stars, uint32_t icon) {
    FriendsInfo info;
    info.roleId = roleId;
    info.name = name;
    info.stars = stars;
    info.iconId = icon;
    // The level follows from the stars, so 3 stars give level 6.
    info.level = stars * 2;
    return info;
}
