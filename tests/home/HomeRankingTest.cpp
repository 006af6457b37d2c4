/*
 * Feeds the level ranking panel with made-up friend and nationwide lists and checks its rows and
 * the player's own position. A test opens a panel for a level, and a reply helper stores a list in
 * the Rank model and posts the matching notification, upon which the open panels rebuild their
 * rows and position. No server takes part: the model and the notification center are the only path
 * from a reply to the panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HomeFixture.h"
#include "battle/GameResultLayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/player/Rank.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Introspection.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "home/BarrierRankLayer.h"
#include "home/HomeScreens.h"

namespace {

// Keeps the scores in the order given, without sorting, and numbers the names from 1, so the entry
// at index 3 is "friend 4".
std::vector<rank_> ranking(const std::vector<uint32_t>& scores) {
    std::vector<rank_> entries;
    for (std::size_t i = 0; i < scores.size(); ++i) entries.push_back({5, 1, scores[i], "friend " + std::to_string(i + 1)});
    return entries;
}

class HomeRanking : public HomeFixture {
protected:
    BarrierRankLayer* openPanel(int level) {
        BarrierRankLayer* panel = BarrierRankLayer::create();
        // The level is set before the panel joins the scene, so the panel already knows which
        // level it is for when it enters.
        panel->setId(level);
        scene()->addChild(panel);
        return panel;
    }
    static void friendsReply(const std::vector<uint32_t>& scores) {
        // The list has to be in the model before the post: the notification carries no object, so
        // the model is the only place the panel can take the rows from.
        Rank::getInstance()->setFriendRankList(ranking(scores));
        NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::GateRank);
    }
    static void nationwideReply(const std::vector<uint32_t>& scores) {
        Rank::getInstance()->setAllRankList(ranking(scores));
        NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::GateRankAll);
    }
    static engine::ui::Widget* in(engine::Node* row, const char* name) { return engine::ui::Helper::seekWidgetByName(row, name); }
    static engine::ui::Text* myRank(BarrierRankLayer* panel) {
        return dynamic_cast<engine::ui::Text*>(in(panel->getWidget(), "Label_rank"));
    }
};

TEST_F(HomeRanking, TheFirstThreeRowsGetMedalsAndTheOthersTheirPosition) {
    BarrierRankLayer* panel = openPanel(3);
    friendsReply({900, 800, 700, 600});
    const std::vector<engine::ui::Widget*>& rows = panel->getFriendRank()->getItems();
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(in(rows[i], "AtlasLabel_4")->isVisible());
        auto* medal = dynamic_cast<engine::ui::ImageView*>(in(rows[i], "Image_3"));
        // The pictures are numbered on from 9, so the three medals are dlg9, dlg10 and dlg11.
        EXPECT_EQ(medal->getTextureName(), "ui/Commonres/CommonDlg/dlg" + std::to_string(9 + i) + ".png");
        EXPECT_FLOAT_EQ(medal->getScale(), 0.6f);
    }
    EXPECT_FALSE(in(rows[3], "Image_105")->isVisible());
    EXPECT_EQ(dynamic_cast<engine::ui::TextAtlas*>(in(rows[3], "AtlasLabel_4"))->getString(), "4");
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(in(rows[3], "Label_112"))->getString(), "friend 4");
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(in(rows[3], "Label_111"))->getString(), "600");
}

TEST_F(HomeRanking, ThePlayersPositionIsTheLastEntryWithTheirBestScore) {
    passAll(3, 1);
    // Gives level 3 the best score of 500 that the cases below look for in the lists.
    player().setBarrierData(3, 500, 1, false);
    BarrierRankLayer* panel = openPanel(3);
    struct Case {
        std::vector<uint32_t> scores;
        int position;
    };
    // In the first case 500 stands at places 2 and 3, and the later one counts, giving 3. A list
    // without the score, or an empty one, gives 0 and hides the label. The same panel takes all
    // three replies, so a later reply must also clear the position an earlier one set.
    for (const Case& c : {Case{{700, 500, 500, 100}, 3}, Case{{700, 100}, 0}, Case{{}, 0}}) {
        friendsReply(c.scores);
        EXPECT_EQ(panel->getMyRankFriends(), c.position);
        EXPECT_EQ(myRank(panel)->isVisible(), c.position != 0);
        if (c.position) {
            EXPECT_EQ(myRank(panel)->getString(), "Your rank: " + std::to_string(c.position));
        }
    }
}

TEST_F(HomeRanking, AFriendWithScoreZeroMatchesAnUnplayedLevel) {
    BarrierRankLayer* panel = openPanel(9);
    // Level 9 was never played, so the player's best score there is 0, which equals the second
    // entry and gives position 2.
    friendsReply({300, 0});
    EXPECT_EQ(panel->getMyRankFriends(), 2);
}

TEST_F(HomeRanking, BelowTheLevelTheNationwidePositionIsZero) {
    passAll(2, 3);
    BarrierRankLayer* panel = openPanel(3);
    // Both entries equal the player's score of 0, which would count as a match in the friends'
    // list. Here the highest passed level is 2, below the panel's level 3, so the nationwide
    // position stays 0.
    nationwideReply({0, 0});
    EXPECT_EQ(panel->getMyRankAll(), 0);
    panel->onAllButtonClick(nullptr, engine::ui::Widget::TouchEventType::ENDED);
    EXPECT_FALSE(myRank(panel)->isVisible());
}

TEST_F(HomeRanking, ANationwideReplyLeavesTheLabelUntilItsTabIsTapped) {
    passAll(3, 1);
    player().setBarrierData(3, 500, 1, false);
    BarrierRankLayer* panel = openPanel(3);
    friendsReply({500});
    ASSERT_EQ(myRank(panel)->getString(), "Your rank: 1");
    // The reply fills the nationwide rows at once, but the label still belongs to the friends'
    // tab. Tapping the other tab switches it to the position in the new list, where 500 is second.
    nationwideReply({900, 500});
    EXPECT_EQ(panel->getAllRank()->getItems().size(), 2u);
    EXPECT_EQ(myRank(panel)->getString(), "Your rank: 1");
    panel->onAllButtonClick(nullptr, engine::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(myRank(panel)->getString(), "Your rank: 2");
    EXPECT_TRUE(myRank(panel)->isVisible());
}

TEST_F(HomeRanking, EachPanelKeepsItsOwnListsWhenAnotherOneGoes) {
    BarrierRankLayer* first = openPanel(3);
    BarrierRankLayer* second = openPanel(4);
    EXPECT_NE(first->getFriendRank(), second->getFriendRank());
    EXPECT_NE(first->getAllRank(), second->getAllRank());
    second->removeFromParent();
    step();
    // The replies come after the second panel has gone, so the first one must still own its lists
    // and still be listening.
    friendsReply({10, 20, 30});
    nationwideReply({40});
    EXPECT_EQ(first->getFriendRank()->getItems().size(), 3u);
    EXPECT_EQ(first->getAllRank()->getItems().size(), 1u);
}

TEST_F(HomeRanking, TheOfflineHintShowsWhileTheLinkIsDown) {
    BarrierRankLayer* panel = openPanel(1);
    EXPECT_TRUE(in(panel->getWidget(), "Label_3")->isVisible());
}

// The battle's result screen asks the registry for the level's ranking: home builds the real
// panel for that level, which follows the result panel in and shows the rows the model holds
// (the server's, from before this win), with the player's position by their best score so far.
TEST_F(HomeRanking, TheResultScreenShowsTheLevelsPanelThatHomeRegisters) {
    HomeScreens::install();
    passAll(3, 1);
    player().setBarrierData(3, 450, 1, false);
    // The list is stored without a post, so the rows must come from what the model holds when the
    // panel is built.
    Rank::getInstance()->setFriendRankList(ranking({900, 450, 300}));
    GameResultLayer* result = GameResultLayer::create(3, 2, 600);
    ASSERT_NE(result, nullptr);
    scene()->addChild(result);
    // Gives the panel time to finish coming in, so the position and opacity below are its final
    // ones.
    stepSeconds(0.7);
    auto* panel = dynamic_cast<BarrierRankLayer*>(result->getRankPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getId(), 3);
    EXPECT_EQ(panel->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(panel->getOpacity(), 255);
    EXPECT_TRUE(engine::introspect::isShown(panel->getWidget()));
    EXPECT_EQ(panel->getFriendRank()->getItems().size(), 3u);
    // The best score of 450 is the second entry. The 600 given to the result screen is not in the
    // list and would give no position.
    EXPECT_EQ(myRank(panel)->getString(), "Your rank: 2");
    EXPECT_TRUE(myRank(panel)->isVisible());
}

}  // namespace
