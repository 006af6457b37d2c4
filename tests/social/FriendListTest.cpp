/*
 * Checks the friend list and the delete screen that belongs to it, which show the same rows: the
 * friends and, placed among them by stars, the player's own row. Tests set the player's stars and
 * the friends first, then open the screen, tick rows and compare the names, the places and the
 * delete requests. A row's index is therefore not an index into the friend list, because the own
 * row takes one place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SocialFixture.h"
#include "app/ScreenRegistry.h"
#include "data/player/Friends.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "social/FriendRows.h"
#include "social/MyFriendsDeleteLayer.h"
#include "social/MyFriendsLayer.h"
#include "social/SocialScreens.h"
#include "social/SocialUi.h"

namespace {

class FriendList : public SocialFixture {
protected:
    // Friend i (from 0) gets the role id 101 + i and the name "friend " + (i + 1). The friends are
    // stored in the order given, so callers pass the stars from high to low. The first friend has
    // icon 0, the case without an avatar.
    void setFriends(const std::vector<uint32_t>& stars) {
        std::vector<FriendsInfo> friends;
        for (std::size_t i = 0; i < stars.size(); ++i) {
            friends.push_back(friendInfo(uint32_t(101 + i), "friend " + std::to_string(i + 1), stars[i], i == 0 ? 0 : 3));
        }
        Friends::getInstance()->setData(friends);
    }
    // Each row by what it shows: the friend's name, or "me".
    static std::vector<std::string> names(engine::ui::ListView* list) {
        std::vector<std::string> shown;
        for (engine::ui::Widget* row : list->getItems()) {
            shown.push_back(FriendRows::showsFriend(row) ? SocialUi::textOf(SocialUi::find(row, "Label_name")) : "me");
        }
        return shown;
    }
    // Each row's place as it shows: "m1".."m3" for the medals, else the number.
    static std::vector<std::string> places(engine::ui::ListView* list) {
        std::vector<std::string> shown;
        for (engine::ui::Widget* row : list->getItems()) {
            engine::ui::Widget* number = SocialUi::find(row, "AtlasLabel_rank");
            auto* medal = SocialUi::find<engine::ui::ImageView>(row, "Image_rank");
            if (number->isVisible()) {
                shown.push_back(SocialUi::textOf(number));
            } else {
                const std::string picture = medal->getTextureName();
                EXPECT_FLOAT_EQ(medal->getScale(), 0.6f);
                // The medal is read from the number after "dlg" in the picture's name, less 8: 9
                // gives "m1" and 11 gives "m3".
                shown.push_back("m" + std::to_string(std::stoi(picture.substr(picture.find("dlg") + 3)) - 8));
            }
        }
        return shown;
    }
    // The delete screen in front, grown to its size.
    MyFriendsDeleteLayer* openDeleting() {
        tapNode(widget("Button_deletefriends"));
        stepSeconds(MyFriendsDeleteLayer::kGrowSeconds);
        return dynamic_cast<MyFriendsDeleteLayer*>(nodesOfType("MyFriendsDeleteLayer").at(0));
    }
    // A failed ASSERT leaves just this helper, not the test that called it, and it works here
    // because the function returns void.
    void tick(engine::ui::ListView* list, int position) {
        engine::ui::Widget* box = SocialUi::find(list->getItem(position), "CheckBox_delete");
        ASSERT_TRUE(box);
        tapNode(box);
    }
};

TEST_F(FriendList, TheOwnRowStandsBeforeTheFirstFriendWithoutMoreStars) {
    data().star = 10;
    struct Case {
        std::vector<uint32_t> stars;
        std::vector<std::string> rows;
    };
    // The own 10 stars go behind 12 but before an equal 10, so a tie favours the player. With 30,
    // 20 and 11 the own row comes last, and without friends it stands alone.
    const Case cases[] = {
        {{}, {"me"}},
        {{12, 10, 3}, {"friend 1", "me", "friend 2", "friend 3"}},
        {{30, 20, 11}, {"friend 1", "friend 2", "friend 3", "me"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.size());
        setFriends(c.stars);
        MyFriendsLayer* screen = open<MyFriendsLayer>();
        EXPECT_EQ(names(screen->getList()), c.rows);
        EXPECT_EQ(names(screen->getDeleteLayer()->getList()), c.rows);
        // Takes the screen away before the next case opens its own with other friends.
        screen->removeFromParent();
    }
}

TEST_F(FriendList, MedalsGoToTheFirstThreeRowsAndNumbersFollow) {
    data().star = 5;
    data().checkPoint = 9;
    setFriends({9, 8, 7, 1});
    MyFriendsLayer* screen = open<MyFriendsLayer>();
    // With 5 stars the player comes after 9, 8 and 7 and before 1, so the own row is at index 3
    // and shows the number 4. It takes a place like a friend's row.
    EXPECT_EQ(places(screen->getList()), (std::vector<std::string>{"m1", "m2", "m3", "4", "5"}));
    engine::ui::Widget* self = screen->getList()->getItem(3);
    EXPECT_EQ(SocialUi::textOf(SocialUi::find(self, "Label_name")), "Me");
    EXPECT_EQ(SocialUi::textOf(SocialUi::find(self, "Label_tollgate_num")), "Level 9");
    EXPECT_EQ(SocialUi::textOf(SocialUi::find(self, "BitmapLabel_star_num")), "5");
    // A friend without an avatar keeps the row's own picture.
    auto* head = SocialUi::find<engine::ui::ImageView>(screen->getList()->getItem(0), "Image_head");
    EXPECT_EQ(head->getTextureName(), "");
    auto* second = SocialUi::find<engine::ui::ImageView>(screen->getList()->getItem(1), "Image_head");
    EXPECT_EQ(second->getTextureName(), "ui/Head/head_3.png");
}

TEST_F(FriendList, DeletingRowsFourAndSixSendsTheSixthFirstAndReranksBothLists) {
    connect();
    data().star = 95;
    setFriends({100, 90, 80, 70, 60});  // the own row is second
    MyFriendsLayer* screen = open<MyFriendsLayer>();
    MyFriendsDeleteLayer* deleting = openDeleting();
    EXPECT_EQ(deleting->getLocalZOrder(), screen->getLocalZOrder() + 1);
    engine::ui::ListView* rows = deleting->getList();
    // With the own row at index 1, index 3 holds friend 3 (id 103) and index 5 holds friend 5 (id
    // 105).
    tick(rows, 3);  // friend 3
    tick(rows, 5);  // friend 5
    tapNamed("Button_sure");

    // The rows are handled from the bottom up, so taking out index 5 leaves index 3 where it was.
    // Going down, the first removal would shift the rows below it.
    const std::vector<Packet> sent = requests(2);
    EXPECT_EQ(decode<tagGMPKG_FRIENDS_DEL_REQ>(sent[0]).roleId, 105u);
    EXPECT_EQ(decode<tagGMPKG_FRIENDS_DEL_REQ>(sent[1]).roleId, 103u);
    EXPECT_EQ(decode<tagGMPKG_FRIENDS_DEL_REQ>(sent[0]).token, "tok");
    const std::vector<std::string> left = {"friend 1", "me", "friend 2", "friend 4"};
    EXPECT_EQ(names(rows), left);
    EXPECT_EQ(names(screen->getList()), left);
    // Friend 4 moves up from place 5 to place 4, and both lists must show the new places, not just
    // the one that was tapped.
    EXPECT_EQ(places(rows), (std::vector<std::string>{"m1", "m2", "m3", "4"}));
    EXPECT_EQ(places(screen->getList()), (std::vector<std::string>{"m1", "m2", "m3", "4"}));
    ASSERT_EQ(Friends::getInstance()->getFriendList().size(), 3u);
    EXPECT_EQ(Friends::getInstance()->getFriendList()[2].roleId, 104u);
}

TEST_F(FriendList, AnUntickedRowAndAnEmptyChoiceDeleteNothing) {
    connect();
    setFriends({3, 2});
    open<MyFriendsLayer>();
    MyFriendsDeleteLayer* deleting = openDeleting();
    tapNamed("Button_sure");
    tick(deleting->getList(), 0);
    // The second tap takes the tick back, so the next confirmation finds no choice, like the first
    // one.
    tick(deleting->getList(), 0);
    EXPECT_FALSE(SocialUi::find<engine::ui::CheckBox>(deleting->getList()->getItem(0), "CheckBox_delete")->isSelected());
    tapNamed("Button_sure");
    requests(0);
    // Three rows are the two friends and the own row.
    EXPECT_EQ(deleting->getList()->getItems().size(), 3u);
    EXPECT_EQ(Friends::getInstance()->getFriendList().size(), 2u);
}

// The rows keep the friends they show: a list that changed meanwhile loses the ticked friend.
TEST_F(FriendList, DeletionGoesByTheFriendTheRowShows) {
    connect();
    setFriends({3, 2, 1});
    open<MyFriendsLayer>();
    MyFriendsDeleteLayer* deleting = openDeleting();
    tick(deleting->getList(), 1);  // friend 2
    const std::vector<FriendsInfo> before = Friends::getInstance()->getFriendList();
    // The stored order becomes 103, 101, 102 while the rows still show the old one. Deleting by
    // index 1 would hit 101; the ticked row shows 102, and that is the friend who must go.
    Friends::getInstance()->setData({before[2], before[0], before[1]});
    tapNamed("Button_sure");
    EXPECT_EQ(decode<tagGMPKG_FRIENDS_DEL_REQ>(requests(1)[0]).roleId, 102u);
    const std::vector<FriendsInfo> left = Friends::getInstance()->getFriendList();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].roleId, 103u);
    EXPECT_EQ(left[1].roleId, 101u);
}

// A resource pack may give the own row a check box too: it selects no friend.
TEST_F(FriendList, TheOwnRowDeletesNobodyEvenWithABox) {
    connect();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->createDirectory(writableDir() + "ui");
    // The friend row's layout is saved under the own row's file name, which gives the own row a
    // CheckBox_delete. The search path goes to the front so that this copy is found before the
    // packaged file, and all of it must happen before the screen opens and loads its rows.
    const std::string self = files->getStringFromFile("ui/Friends_single_delete.json");
    ASSERT_TRUE(files->writeStringToFile(self, writableDir() + "ui/Friends_self.json"));
    files->addSearchPath(writableDir(), true);
    data().star = 10;
    setFriends({3, 2});
    open<MyFriendsLayer>();
    MyFriendsDeleteLayer* deleting = openDeleting();
    tick(deleting->getList(), 0);  // the own row: no friend has more stars than the player
    ASSERT_FALSE(FriendRows::showsFriend(deleting->getList()->getItem(0)));
    // The box does take the tick, so it is the confirmation that has to skip the own row.
    EXPECT_TRUE(SocialUi::find<engine::ui::CheckBox>(deleting->getList()->getItem(0), "CheckBox_delete")->isSelected());
    tapNamed("Button_sure");
    requests(0);
    EXPECT_EQ(deleting->getList()->getItems().size(), 3u);
}

TEST_F(FriendList, TheTopBarOpensTheListAndItsAddButtonTheFrame) {
    // The registry creates the screen by name, so the social screens must be installed before it
    // is asked for one.
    SocialScreens::install();
    engine::Node* screen = ScreenRegistry::getInstance()->create("MyFriendsLayer");
    ASSERT_TRUE(screen);
    scene()->addChild(screen);
    step();
    tapNamed("Button_addfriends");
    EXPECT_EQ(nodesOfType("AddFriendsLayer").size(), 1u);
    // Neither the list nor the frame asks the server for anything on opening.
    EXPECT_EQ(sentCount(), 0u);
}

}  // namespace
