/*
 * Checks the add-friends frame with its two tabs: looking up a player by typed id, and picking
 * from random candidates. Tests tap widgets by name, feed server replies through the fixture and
 * then compare the panels, the rows and the packets sent. The link is down until a test calls
 * connect, and what is sent afterwards is read back in sending order. Both tabs remain children of
 * the frame, and their z-order tells which one is in use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SocialFixture.h"
#include "data/player/Friends.h"
#include "social/AddFriendsByIdInputLayer.h"
#include "social/AddFriendsLayer.h"
#include "social/AddLocalFriendsLayer.h"
#include "social/SocialUi.h"

namespace {

class AddFriends : public SocialFixture {
protected:
    // Sets frame_, which tab, findTabInFront and randomTab dereference, so a test must call this
    // before any of them.
    AddFriendsLayer* openFrame() {
        frame_ = open<AddFriendsLayer>();
        return frame_;
    }
    engine::Node* tab(int tag) const { return frame_->getChildByTag(tag); }
    // Both z-orders are checked, so a switch that raises one tab without lowering the other does
    // not pass.
    bool findTabInFront() const {
        return tab(AddFriendsLayer::kFindTabTag)->getLocalZOrder() == AddFriendsLayer::kFront &&
               tab(AddFriendsLayer::kRandomTabTag)->getLocalZOrder() == AddFriendsLayer::kBack;
    }
    // Opens the keypad, types and confirms.
    void lookUp(const std::string& digits) {
        tapNamed("Button_input");
        stepSeconds(AddFriendsByIdInputLayer::kSlideSeconds);
        for (char digit : digits) tapNamed(std::string("Button_") + digit);
        tapNamed("Button_yes");
    }
    // Result 0 means the player was found; the tests use 5 for a failed lookup. The reply carries
    // no id, so the screen must remember which one it asked for.
    void findReply(int32_t result, const std::string& name, uint32_t level, uint8_t icon) {
        tagGMPKG_FRIENDS_FIND_ACK ack;
        ack.result = result;
        ack.name = name;
        ack.level = level;
        ack.iconId = icon;
        reply(GMPKG_FRIENDS_FIND_ACK, ack);
    }
    // Gives candidate i the role id 500 + i and the name "p" + i, so a row's content shows which
    // candidate it was filled from: the fifth is p4 with id 504.
    void candidates(std::size_t count) {
        tagGMPKG_FRIENDS_RAND_FIND_ACK ack;
        ack.result = 0;
        for (std::size_t i = 0; i < count; ++i) ack.friends.push_back(candidate(uint32_t(500 + i), "p" + std::to_string(i)));
        reply(GMPKG_FRIENDS_RAND_FIND_ACK, ack);
    }
    AddLocalFriendsLayer* randomTab() const {
        return dynamic_cast<AddLocalFriendsLayer*>(tab(AddFriendsLayer::kRandomTabTag));
    }
    std::vector<bool> rowsShown() const {
        std::vector<bool> rows;
        for (engine::ui::Widget* row : randomTab()->rows().rows()) rows.push_back(row->isVisible());
        return rows;
    }
    static bool in(engine::ui::Widget* row, const char* name) { return SocialUi::find(row, name)->isVisible(); }

    AddFriendsLayer* frame_ = nullptr;
};

TEST_F(AddFriends, OpeningShowsTheFindTabAndSendsNothing) {
    openFrame();
    EXPECT_TRUE(findTabInFront());
    EXPECT_EQ(sentCount(), 0u);
    for (const char* panel : {"Panel_friend", "Panel_line1", "Panel_line2", "Panel_nofriend"}) EXPECT_FALSE(shown(panel));
}

TEST_F(AddFriends, TheRandomTabWithTheLinkDownOnlyToasts) {
    openFrame();
    // Without connect there is no link, so the tap must leave the find tab in front and put
    // nothing in the queue.
    tapNamed("Button_local_player");
    EXPECT_EQ(toastText(), "Connect to the game server first.");
    EXPECT_TRUE(findTabInFront());
    EXPECT_EQ(sentCount(), 0u);
}

TEST_F(AddFriends, TheOwnIdFollowsTheLayoutText) {
    // The id is set before the frame opens, because the label is filled from the player data at
    // that time.
    data().id = 4711;
    openFrame();
    EXPECT_EQ(textOf("Label_20"), "My id: 4711");
}

TEST_F(AddFriends, TheEleventhDigitIsIgnoredAndDeleteOnEmptyDoesNothing) {
    openFrame();
    tapNamed("Button_input");
    stepSeconds(AddFriendsByIdInputLayer::kSlideSeconds);
    // Deleting comes first, while the field is empty. Then eleven taps leave ten digits, and one
    // more delete leaves nine, which shows that the ignored digit was not stored out of sight.
    tapNamed("Button_delete");
    EXPECT_EQ(textOf("Label_input"), "");
    for (char digit : std::string("12345678901")) tapNamed(std::string("Button_") + digit);
    EXPECT_EQ(textOf("Label_input"), "1234567890");
    tapNamed("Button_delete");
    EXPECT_EQ(textOf("Label_input"), "123456789");
}

TEST_F(AddFriends, AnEmptyConfirmSendsNothingAndClosesTheKeypad) {
    connect();
    openFrame();
    lookUp("");
    step();
    EXPECT_TRUE(nodesOfType("AddFriendsByIdInputLayer").empty());
    requests(0);
}

// The id fields hold 32 bits: the largest id is looked up, one more is no player's.
TEST_F(AddFriends, TypedIdsAreUnsigned32BitNumbers) {
    connect();
    openFrame();
    // Three lookups lead to two requests. 4294967295 is 2^32 - 1 and still fits, 4294967296 does
    // not and is dropped, and the zeros before the 7 do not count. The field is emptied in
    // between, because it would be full after ten digits and ignore the next ones.
    lookUp("4294967295");
    tapNamed("Button_closeinput");
    lookUp("4294967296");
    tapNamed("Button_closeinput");
    lookUp("0000000007");
    const std::vector<Packet> sent = requests(2);
    EXPECT_EQ(decode<tagGMPKG_FRIENDS_FIND_REQ>(sent[0]).roleId, 4294967295u);
    EXPECT_EQ(decode<tagGMPKG_FRIENDS_FIND_REQ>(sent[0]).token, "tok");
    EXPECT_EQ(decode<tagGMPKG_FRIENDS_FIND_REQ>(sent[1]).roleId, 7u);
}

TEST_F(AddFriends, LookupsShowTheFoundOrTheNotFoundPanels) {
    connect();
    openFrame();
    lookUp("42");
    findReply(0, "zed", 33, 6);
    EXPECT_TRUE(shown("Panel_friend"));
    EXPECT_FALSE(shown("Panel_nofriend"));
    EXPECT_EQ(textOf("Label_find_name"), "zed");
    EXPECT_EQ(textOf("Label_find_tollgate"), "Level 33");
    lookUp("43");
    findReply(5, "", 0, 0);
    EXPECT_FALSE(shown("Panel_friend"));
    for (const char* panel : {"Panel_line1", "Panel_line2", "Panel_nofriend"}) EXPECT_TRUE(shown(panel));
    // The failed reply carries an empty name, but findInfo keeps the last player that was found.
    EXPECT_EQ(AddFriendsByIdInputLayer::findInfo.name, "zed");
    tapNamed("Button_closeinput");
    EXPECT_EQ(textOf("Label_input"), "");
    for (const char* panel : {"Panel_friend", "Panel_line1", "Panel_line2", "Panel_nofriend"}) EXPECT_FALSE(shown(panel));
}

// The request goes to the player the panel shows, whatever was typed since.
TEST_F(AddFriends, TheAddButtonAsksTheFoundPlayer) {
    connect();
    openFrame();
    lookUp("42");
    findReply(0, "zed", 33, 6);
    // Typing 9 after 42 makes 429 and sends a second lookup, which gets no reply here. The panel
    // still shows the first player, so the add request must carry 42 and not 429.
    tapNamed("Button_input");
    stepSeconds(AddFriendsByIdInputLayer::kSlideSeconds);
    tapNamed("Button_9");
    tapNamed("Button_yes");
    tapNamed("Button_addfriends");
    EXPECT_EQ(toastText(), "Friend request sent!");
    const std::vector<Packet> sent = requests(3);
    ASSERT_EQ(sent[2].msgId, GMPKG_FRIENDS_ADD_REQ);
    EXPECT_EQ(decode<tagGMPKG_FRIENDS_ADD_REQ>(sent[2]).roleId, 42u);
    EXPECT_EQ(decode<tagGMPKG_FRIENDS_FIND_REQ>(sent[1]).roleId, 429u);
}

TEST_F(AddFriends, TheTypedIdAndTheFoundPlayerSurviveTabSwitches) {
    connect();
    openFrame();
    lookUp("42");
    findReply(0, "zed", 33, 6);
    tapNamed("Button_local_player");
    EXPECT_FALSE(findTabInFront());
    tapNode(SocialUi::find(randomTab(), "Button_find"));
    EXPECT_TRUE(findTabInFront());
    // The random tab goes to the front again before the checks, so they read the find tab's state
    // while it lies behind.
    tapNamed("Button_local_player");
    EXPECT_EQ(textOf("Label_input"), "42");
    EXPECT_TRUE(widget("Panel_friend")->isVisible());
    EXPECT_EQ(textOf("Label_find_name"), "zed");
    // The first packet is the lookup. Each switch to the random tab asks for five new candidates,
    // which gives the other two.
    const std::vector<Packet> sent = requests(3);
    EXPECT_EQ(sent[1].msgId, GMPKG_FRIENDS_RAND_FIND_REQ);
    EXPECT_EQ(decode<tagGMPKG_FRIENDS_RAND_FIND_REQ>(sent[2]).count, 5u);
}

TEST_F(AddFriends, CandidatesFillAtMostFiveRows) {
    connect();
    openFrame();
    tapNamed("Button_local_player");
    EXPECT_TRUE(shown("Image_animation"));
    EXPECT_FALSE(shown("Button_refresh_exchange_6"));
    // Seven candidates arrive for five rows, so p5 and p6 are dropped. While the reply is awaited
    // the animation shows and the refresh button is hidden; the reply swaps them.
    candidates(7);
    EXPECT_EQ(rowsShown(), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_FALSE(shown("Image_animation"));
    EXPECT_TRUE(shown("Button_refresh_exchange_6"));
    engine::ui::Widget* fifth = randomTab()->rows().rows()[4];
    EXPECT_EQ(SocialUi::textOf(SocialUi::find(fifth, "Label_friend1")), "p4");
    // The button's tag holds the candidate's role id, 500 + 4.
    EXPECT_EQ(SocialUi::find(fifth, "Button_44_0")->getTag(), 504);
    tapNode(widget("Button_refresh_exchange_6"));
    // Refreshing hides the old rows at once, so the shorter reply that follows cannot leave
    // earlier candidates standing below its two.
    EXPECT_EQ(rowsShown(), (std::vector<bool>{false, false, false, false, false}));
    candidates(2);
    EXPECT_EQ(rowsShown(), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(AddFriends, OneReplyMarksTheFirstPendingRowTopDown) {
    connect();
    openFrame();
    tapNamed("Button_local_player");
    candidates(5);
    const std::vector<engine::ui::Widget*>& rows = randomTab()->rows().rows();
    tapNode(SocialUi::find(rows[3], "Button_44_0"));
    tapNode(SocialUi::find(rows[1], "Button_44_0"));
    tagGMPKG_FRIENDS_ADD_ACK ack;
    ack.result = 0;
    // The reply names no player, so it is matched by position: row 1 is marked although row 3 was
    // asked first. Row 3 keeps its pending picture until another reply comes.
    reply(GMPKG_FRIENDS_ADD_ACK, ack);
    EXPECT_TRUE(in(rows[1], "Label_460"));
    EXPECT_FALSE(in(rows[1], "Image_852"));
    EXPECT_TRUE(in(rows[3], "Image_852"));
    EXPECT_FALSE(in(rows[3], "Label_460"));
    // Packet 0 is the candidate request sent on opening the tab; the two add requests follow in
    // tapping order.
    const std::vector<Packet> sent = requests(3);
    EXPECT_EQ(decode<tagGMPKG_FRIENDS_ADD_REQ>(sent[1]).roleId, 503u);
    EXPECT_EQ(decode<tagGMPKG_FRIENDS_ADD_REQ>(sent[2]).roleId, 501u);
}

TEST_F(AddFriends, CandidatesArrivingBehindTheFindTabAreIgnored) {
    connect();
    openFrame();
    tapNamed("Button_local_player");
    tapNode(SocialUi::find(randomTab(), "Button_find"));
    // The reply comes after the player has left the random tab. The rows stay hidden and the
    // waiting animation stays on, as if nothing had arrived.
    candidates(3);
    EXPECT_EQ(rowsShown(), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_TRUE(SocialUi::find(randomTab(), "Image_animation")->isVisible());
}

TEST_F(AddFriends, ATouchAboveTheKeypadClosesIt) {
    openFrame();
    tapNamed("Button_input");
    stepSeconds(AddFriendsByIdInputLayer::kSlideSeconds);
    tap({360, 470});  // on the keypad, between its keys
    EXPECT_EQ(nodesOfType("AddFriendsByIdInputLayer").size(), 1u);
    tap({360, 900});
    // The keypad slides out before it is removed, so the test waits for the slide and a little
    // more.
    stepSeconds(AddFriendsByIdInputLayer::kSlideSeconds + 0.05);
    EXPECT_TRUE(nodesOfType("AddFriendsByIdInputLayer").empty());
    EXPECT_EQ(textOf("Label_input"), "");
}

TEST_F(AddFriends, TheInviteButtonOpensTheInvitations) {
    openFrame();
    tapNamed("Button_send_invite");
    ASSERT_EQ(nodesOfType("InviteFriendsLayer").size(), 1u);
    EXPECT_EQ(nodesOfType("InviteFriendsLayer")[0]->getParent(), tab(AddFriendsLayer::kFindTabTag));
}

TEST_F(AddFriends, ClosingEmptiesTheFrame) {
    openFrame();
    tapNamed("Button_close");
    step();
    // Closing removes the frame's children and not the frame itself, so frame_ can still be read
    // here.
    EXPECT_TRUE(frame_->getChildren().empty());
}

}  // namespace
