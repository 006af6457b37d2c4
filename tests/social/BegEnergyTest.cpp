/*
 * Checks the dialog in which the player ticks friends to ask them for energy. The fixture sets
 * four friends, opens the dialog and reads the packets that ticking and sending produce. Opening
 * already sends one request, for the friends asked earlier, so the packets to friends start at
 * index 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SocialFixture.h"
#include "data/player/Friends.h"
#include "data/player/MailModels.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "social/BegFreeSpiritLayer.h"
#include "social/FriendEmailLayer.h"
#include "social/SocialUi.h"

namespace {

class BegEnergy : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        // The role ids run from 71 to 74 in list order, so the row at position p belongs to friend
        // 71 + p.
        Friends::getInstance()->setData({friendInfo(71, "a", 1), friendInfo(72, "b", 2), friendInfo(73, "c", 3),
                                         friendInfo(74, "d", 4)});
    }
    BegFreeSpiritLayer* openDialog() {
        dialog_ = open<BegFreeSpiritLayer>();
        stepSeconds(0.3);  // popped in
        return dialog_;
    }
    // Rows are found by their tag, which equals the position counted from 0.
    engine::ui::CheckBox* box(int position) const {
        return SocialUi::find<engine::ui::CheckBox>(dialog_->getList()->getChildByTag(position), "CheckBox_beg");
    }
    // Plays the server's answer to the opening request: the friends who were already asked today.
    void asked(std::vector<uint32_t> roleIds) {
        tagGMPKG_VIGOR_GAINROLES_ACK ack;
        ack.result = 0;
        ack.roleIds = std::move(roleIds);
        reply(GMPKG_VIGOR_GAINROLES_ACK, ack);
    }

    BegFreeSpiritLayer* dialog_ = nullptr;
};

TEST_F(BegEnergy, TheTickedFriendsAreAskedInTickingOrder) {
    connect();
    openDialog();
    EXPECT_EQ(requestIds(1), (std::vector<uint16_t>{GMPKG_VIGOR_GAINROLES_REQ}));
    // Positions 2, 0 and 1 stand for friends 73, 71 and 72. Friend 74 is ticked and unticked and
    // must drop out of the order.
    tapNode(box(2));
    tapNode(box(0));
    tapNode(box(1));
    tapNode(box(3));
    tapNode(box(3));  // unticked again
    tapNamed("Button_Send2");
    const std::vector<Packet> sent = requests(4);
    std::vector<uint32_t> roleIds;
    for (std::size_t i = 1; i < sent.size(); ++i) roleIds.push_back(decode<tagGMPKG_VIGOR_GAIN_REQ>(sent[i]).roleId);
    EXPECT_EQ(roleIds, (std::vector<uint32_t>{73, 71, 72}));
    stepSeconds(0.5);
    EXPECT_TRUE(nodesOfType("BegFreeSpiritLayer").empty());
    EXPECT_TRUE(FriendBegedModel::getInstance()->askList.empty());
}

TEST_F(BegEnergy, SendingWithNobodyTickedOnlyToasts) {
    connect();
    openDialog();
    tapNamed("Button_Send2");
    EXPECT_EQ(toastText(), "Choose at least one friend first.");
    requests(1);
    EXPECT_EQ(nodesOfType("BegFreeSpiritLayer").size(), 1u);
}

TEST_F(BegEnergy, FriendsAskedTodayCannotBeTicked) {
    connect();
    openDialog();
    tapNode(box(1));
    // Friend 73 is at position 2. The reply comes after row 1 was ticked, and it must not undo
    // that tick.
    asked({73});
    EXPECT_FALSE(box(2)->isVisible());
    EXPECT_TRUE(SocialUi::find(dialog_->getList()->getChildByTag(2), "Label_asked")->isVisible());
    EXPECT_TRUE(box(1)->isSelected());
    tapNamed("Button_Send2");
    EXPECT_EQ(decode<tagGMPKG_VIGOR_GAIN_REQ>(requests(2)[1]).roleId, 72u);
}

TEST_F(BegEnergy, ClosingSendsNothingAndGivesTheMailboxItsTouches) {
    connect();
    open<FriendEmailLayer>();
    tapNamed("Button_FreeSpirit");
    stepSeconds(0.5);
    tapNamed("Button_Demand");
    ASSERT_EQ(nodesOfType("BegFreeSpiritLayer").size(), 1u);
    // The mailbox's listener is off while the dialog lies over it. Closing must turn it on again,
    // or the mailbox would stay deaf to touches.
    EXPECT_FALSE(FriendEmailLayer::listener->isEnabled());
    dialog_ = dynamic_cast<BegFreeSpiritLayer*>(nodesOfType("BegFreeSpiritLayer")[0]);
    stepSeconds(0.3);
    tapNode(box(0));
    tapNode(SocialUi::find(dialog_, "Button_Close"));
    EXPECT_TRUE(nodesOfType("BegFreeSpiritLayer").empty());
    EXPECT_TRUE(FriendEmailLayer::listener->isEnabled());
    requests(1);
}

}  // namespace
