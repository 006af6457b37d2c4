/*
 * Covers the gifts for collected stars and the list of levels worth replaying. A small table of
 * two gifts replaces the shipped one, so the expected numbers can be read off SetUp. The gift
 * tests check the dialog for a target not yet reached and the claim, which fills the bag and
 * raises the player's rank. The list tests set the stars of the levels first and then open the
 * list, which picks the levels below three stars and adds up what they lack.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "HomeFixture.h"
#include "data/RewardModels.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "home/AwardGetLayer.h"
#include "home/AwardLayer.h"
#include "home/BarrierSelectorLayer.h"
#include "home/MainLayer.h"
#include "home/TollgateNeedRepeatLayer.h"

namespace {

// Builds one gift row in the table's form, where numbers are held as text too: id 502 and count 3
// become "502", "item_502.png" and "3".
std::map<std::string, std::string> gift(const char* name, int id, int count) {
    return {{"GiftName", name}, {"GiftIcon", "item_" + std::to_string(id) + ".png"}, {"GiftNum", std::to_string(count)},
            {"GiftID", std::to_string(id)}};
}

class HomeStarReward : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // The first map goes from a star target to its gift, the second from a rank to its star
        // target. Rank 1 leads to 60 and so to Undo, rank 2 to 90 and so to Hammer.
        StarAwardModel::getInstance()->setData({{60, gift("Undo", 502, 3)}, {90, gift("Hammer", 501, 1)}},
                                               {{1, 60}, {2, 90}});
    }
    static std::string text(engine::Node* root, const char* name) {
        engine::ui::Widget* found = engine::ui::Helper::seekWidgetByName(root, name);
        if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(found)) return bitmap->getString();
        if (auto* plain = dynamic_cast<engine::ui::Text*>(found)) return plain->getString();
        return "<none>";
    }
    // Set the levels' stars before calling this; the tests read the list as it stands once opened.
    TollgateNeedRepeatLayer* openReplayList() {
        TollgateNeedRepeatLayer* list = TollgateNeedRepeatLayer::create();
        scene()->addChild(list);
        step();
        return list;
    }
};

TEST_F(HomeStarReward, TheGiftStillOutOfReachShowsTheStarsMissing) {
    data().star = 40;
    // This static holds the star target, not the rank, and must be set before create(), which
    // fills the texts from it: 60 - 40 = 20 stars missing.
    AwardLayer::starRank = 60;
    AwardLayer* dialog = AwardLayer::create();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(dialog, "Label_star_need"), "20 more stars needed");
    EXPECT_EQ(text(dialog, "Label_star_scale"), "Collect 60 stars to open this gift");
    EXPECT_EQ(text(dialog, "Label_gift_name"), "Undo");
    EXPECT_EQ(text(dialog, "BitmapLabel_num"), "x3");
}

TEST_F(HomeStarReward, AClaimFillsTheBagAndMovesTheTargetOn) {
    // Exactly the target of rank 1, so the button opens the claim dialog and not the one that
    // shows missing stars.
    data().star = 60;
    openHome();
    tapNode(widget("Button_xingxingjiangli"));
    ASSERT_EQ(nodesOfType("AwardGetLayer").size(), 1u);
    auto* dialog = static_cast<AwardGetLayer*>(nodesOfType("AwardGetLayer")[0]);
    // Gives the dialog time to finish opening before its button is tapped.
    stepSeconds(0.3);
    engine::ui::Widget* get = engine::ui::Helper::seekWidgetByName(dialog, "Button_get");
    tapNode(get);
    EXPECT_EQ(player().getPackage()->getItemNum(502), 3);
    EXPECT_EQ(data().starRank, 2);
    // The home screen behind the dialog has moved on to the target of rank 2.
    EXPECT_EQ(text(home_, "BitmapLabel_xingxing_you"), "/90");
    EXPECT_FALSE(get->isEnabled());
    // Calls the handler past the disabled button. The claim itself must refuse a second time, or
    // the bag would hold 6 and rank 2 would be skipped.
    dialog->onGetButtonClick(get, engine::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(player().getPackage()->getItemNum(502), 3);
    EXPECT_EQ(data().starRank, 2);
}

TEST_F(HomeStarReward, WithoutAGiftAtTheTargetThereIsNothingToClaim) {
    // Plenty of stars, so what stops the claim is the missing gift: the table has no rank 3 and no
    // gift at target 0.
    data().star = 500;
    data().starRank = 3;
    AwardGetLayer::starRank = 0;
    AwardGetLayer* dialog = AwardGetLayer::create();
    scene()->addChild(dialog);
    engine::ui::Widget* get = engine::ui::Helper::seekWidgetByName(dialog, "Button_get");
    EXPECT_FALSE(get->isEnabled());
    dialog->onGetButtonClick(get, engine::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(data().starRank, 3);
    EXPECT_TRUE(player().getPackage()->getAllItems().empty());
}

TEST_F(HomeStarReward, TheReplayListShowsLevelsBelowThreeStarsInRowsOfFour) {
    // Starts with three stars everywhere and then lowers three levels. They lack 2 + 2 + 1 = 5
    // stars, the number in the list's text.
    passAll(20, 3);
    pass(3, 1);
    pass(7, 1);
    pass(10, 2);
    TollgateNeedRepeatLayer* list = openReplayList();
    const std::vector<engine::ui::Widget*>& rows = list->getRows();
    ASSERT_EQ(rows.size(), 3u);
    const int levels[] = {3, 7, 10};
    const float xs[] = {130, 280, 430};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(text(rows[i], "BitmapLabel_tollgate"), std::to_string(levels[i]));
        EXPECT_EQ(rows[i]->getPosition(), engine::Vec2(xs[i], 920));
    }
    EXPECT_EQ(text(list, "Label_shuzi"), "Replay these levels to win up to 5 more stars");
    // Places count from 1, with columns 150 apart and rows 170 apart. Place 4 is at 130 + 3 * 150
    // = 580 in the top row; place 16 is in the fourth row, at 920 - 3 * 170 = 410.
    EXPECT_EQ(TollgateNeedRepeatLayer::rowPosition(4), engine::Vec2(580, 920));
    EXPECT_EQ(TollgateNeedRepeatLayer::rowPosition(16), engine::Vec2(580, 410));
}

TEST_F(HomeStarReward, AtMostSixteenLevelsAreListedAndCounted) {
    passAll(20, 1);
    TollgateNeedRepeatLayer* list = openReplayList();
    EXPECT_EQ(list->getRows().size(), 16u);
    // Twenty levels lack two stars each, but the sum covers the 16 listed ones: 16 * 2 = 32, not
    // 40.
    EXPECT_EQ(text(list, "Label_shuzi"), "Replay these levels to win up to 32 more stars");
}

TEST_F(HomeStarReward, WithEveryLevelAtThreeStarsTheListIsEmpty) {
    passAll(6, 3);
    TollgateNeedRepeatLayer* list = openReplayList();
    EXPECT_TRUE(list->getRows().empty());
    EXPECT_EQ(text(list, "Label_shuzi"), "Every level you passed has three stars!");
}

TEST_F(HomeStarReward, ALevelOfTheListOpensItsPopupOverTheList) {
    passAll(4, 2);
    TollgateNeedRepeatLayer* list = openReplayList();
    stepSeconds(0.3);
    // Rows count from 0 and all four levels qualify, so row 1 is level 2.
    tapNode(engine::ui::Helper::seekWidgetByName(list->getRows()[1], "Button_denglong_0"));
    ASSERT_EQ(popupCount(), 1u);
    auto* popup = static_cast<BarrierSelectorLayer*>(nodesOfType("BarrierSelectorLayer")[0]);
    EXPECT_EQ(popup->getBarrierId(), 2u);
    // The popup hangs on the list and not on the home screen.
    EXPECT_EQ(popup->getParent(), list);
}

}  // namespace
