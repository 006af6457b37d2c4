/*
 * Checks the screen of a won level: what it pays, saves and drops, which marks it leaves for the
 * home map, and how its ranking panel, stars and reward pictures move. SetUp fills the shared
 * models with one award row, no recipe and a freshly reset player, and records the reason of each
 * synchronisation. showResult builds the screen and adds it to the scene; payment has happened by
 * the time it returns, so amounts are checked without stepping time. Buttons and animations need
 * stepSeconds first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "app/HomeMapMarks.h"
#include "app/ScreenRegistry.h"
#include "battle/GameResultLayer.h"
#include "data/Recipe.h"
#include "data/RewardModels.h"
#include "data/player/RecipeCounters.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Helper.h"
#include "engine/ui/TextBMFont.h"

namespace {

// Stars at 100, 200 and 300 points; each star pays its own pair, Normal pays 3 gold and 1 energy.
// Star n: 10 x 2^(n - 1) gold and n energy.
const std::vector<int> kAwardRow = {10, 1, 20, 2, 40, 3, 99, 9, 3, 1, 1};

class GameResultLayerTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        setLevel(1, 10, "", 100, 200, 300);
        GateStarAward::getInstance()->setData({{kLevel, kAwardRow}}, {{kLevel, {"icon_gold.png", "icon_energy.png"}}});
        // No level has an ingredient by default, so drops show up only in tests that register one.
        Recipe::getInstance()->setRecipeId({});
        RecipeCounters::getInstance()->reset();
        UserDataModel* player = UserDataModel::getInstance();
        player->reset();
        // Only the second callback is given, and it notes the reason of each synchronisation in
        // order. It captures this fixture, so TearDown has to replace the port before the fixture
        // goes.
        player->setServerPort({nullptr, [this](const UserDataModel&, int reason, bool) { syncs.push_back(reason); }});
        player->setLoginStatus(true);
        // These marks are static and keep their value from test to test; -1 means that no first
        // pass has been reported.
        GameResultLayer::isOpenGate = -1;
        HomeMapMarks::isCatJump = false;
        HomeMapMarks::hasOpen = true;
    }
    void TearDown() override {
        UserDataModel::getInstance()->setLoginStatus(false);
        UserDataModel::getInstance()->setServerPort({});
        DisplayFixture::TearDown();
    }
    std::string text(GameResultLayer* result, const char* name) const {
        auto* label = dynamic_cast<engine::ui::TextBMFont*>(engine::ui::Helper::seekWidgetByName(result, name));
        return label ? label->getString() : "<none>";
    }
    GameResultLayer* showResult(int stars, int score) {
        // Emptied before the screen is created, because the payment it makes on the way already
        // synchronises.
        syncs.clear();
        GameResultLayer* result = GameResultLayer::create(kLevel, stars, score);
        engine::Director::getInstance()->getRunningScene()->addChild(result);
        return result;
    }

    std::vector<int> syncs;
};

TEST_F(GameResultLayerTest, NewStarsPayTheirPairsAndAReplayWithoutANewStarPaysNormal) {
    struct Case {
        const char* what;
        int oldScore;  // 0: never won
        int stars, score;
        unsigned gold, energy;
        int savedScore;
        unsigned starTotalGain;
        int firstPass;
        bool hasOpenAfter;
    };
    // Only stars not won before pay. A first win with 2 stars gives 10 + 20 = 30 gold and 1 + 2 =
    // 3 energy; going from 1 star to 3 gives 20 + 40 = 60 and 2 + 3 = 5. Without a new star the
    // Normal pair of 3 and 1 is paid. The better score is kept, so 320 does not replace 380, and
    // only a first win reports the level as newly passed.
    const Case cases[] = {
        {"first win, 2 stars", 0, 2, 250, 30, 3, 250, 0, kLevel, true},
        {"replay 1 to 3", 150, 3, 350, 60, 5, 350, 2, -1, false},
        {"replay 2 to 3", 250, 3, 350, 40, 3, 350, 1, -1, false},
        {"no new star, better score", 350, 3, 380, 3, 1, 380, 0, -1, false},
        {"no new star, worse score", 380, 3, 320, 3, 1, 380, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserDataModel* player = UserDataModel::getInstance();
        player->reset();
        player->setLoginStatus(true);
        // The old score decides the old stars: 150 is one, 250 two and 350 three. With 0 the level
        // stays unwon.
        if (c.oldScore > 0) player->setBarrierData(kLevel, c.oldScore, 0, true);
        // Set after the old result is stored, so the checks start from these values whatever
        // storing it changed.
        player->getUserData().gold = 0;
        player->getUserData().physical = 10;
        player->getUserData().star = 20;
        HomeMapMarks::hasOpen = true;
        GameResultLayer* result = showResult(c.stars, c.score);
        EXPECT_EQ(text(result, "BitmapLabel_num1"), "x" + std::to_string(c.gold));
        EXPECT_EQ(text(result, "BitmapLabel_num2"), "x" + std::to_string(c.energy));
        EXPECT_EQ(player->getUserData().gold, c.gold);
        EXPECT_EQ(player->getUserData().physical, 10 + c.energy);
        EXPECT_EQ(player->getBarrierScore(kLevel), c.savedScore);
        EXPECT_EQ(player->getUserData().star, 20 + c.starTotalGain);
        EXPECT_EQ(result->getFirstPassLevel(), c.firstPass);
        EXPECT_EQ(HomeMapMarks::hasOpen, c.hasOpenAfter);
        EXPECT_EQ(syncs, std::vector<int>{GameResultLayer::kRewardReason}) << "gold pays as a reward and synchronises";
        result->removeFromParent();
    }
}

TEST_F(GameResultLayerTest, NextTellsTheHomeMapAboutAFirstPassAndCloseClearsThePopupMark) {
    GameResultLayer* result = showResult(2, 250);
    stepSeconds(0.5);
    tapNode(engine::ui::Helper::seekWidgetByName(result, "Button_next_1"));
    EXPECT_EQ(GameResultLayer::isOpenGate, kLevel);
    EXPECT_TRUE(HomeMapMarks::isCatJump);
    result->removeFromParent();

    // Cleared by hand, so a mark found set afterwards could only come from the second tap.
    HomeMapMarks::isCatJump = false;
    result = showResult(3, 350);  // a replay: no first pass
    stepSeconds(0.5);
    tapNode(engine::ui::Helper::seekWidgetByName(result, "Button_next_1"));
    EXPECT_EQ(GameResultLayer::isOpenGate, -1);
    EXPECT_FALSE(HomeMapMarks::isCatJump);
    result->removeFromParent();

    HomeMapMarks::hasOpen = true;
    result = showResult(3, 360);
    stepSeconds(0.5);
    tapNode(engine::ui::Helper::seekWidgetByName(result, "Button_close"));
    EXPECT_FALSE(HomeMapMarks::hasOpen);
}

TEST_F(GameResultLayerTest, TheDropCountsOneAtRateHundredNeverAtZeroNorOnAFullCounter) {
    // Ingredient 6 is the second of recipe row 2; its cap is element 3 of that row.
    Recipe* recipes = Recipe::getInstance();
    recipes->setRecipeInfo({{6, {"Egg", "An egg.", "food6.png"}}});
    // Each row lists pairs of ingredient and cap. In row 2 the second pair is 6 and 2: ingredient
    // 6 may be held twice, and its counter is the one at (2, 2).
    recipes->setRecipeUiData({std::vector<int>(10, 1), {5, 1, 6, 2, 7, 1, 8, 1, 100, 1}});
    recipes->setRecipeNum({{kLevel, 1}});
    recipes->setRecipeId({{kLevel, 6}});
    struct Case {
        int rate, counterBefore, counterAfter;
        std::vector<int> syncs;
    };
    // Rate 100 on an empty counter adds one and synchronises for the drop (2) before the reward
    // (5). Rate 0 adds nothing, and neither does rate 100 when the counter already stands at its
    // cap of 2; both leave only the reward's synchronisation.
    for (const Case& c : {Case{100, 0, 1, {2, 5}}, Case{0, 0, 0, {5}}, Case{100, 2, 2, {5}}}) {
        SCOPED_TRACE("rate " + std::to_string(c.rate) + ", counter " + std::to_string(c.counterBefore));
        recipes->setRecipeRate({{kLevel, c.rate}});
        RecipeCounters::getInstance()->setCount(2, 2, c.counterBefore);
        GameResultLayer* result = showResult(1, 150);
        EXPECT_EQ(RecipeCounters::getInstance()->getCount(2, 2), c.counterAfter);
        EXPECT_EQ(syncs, c.syncs);
        // The drop's picture shows only when the counter really went up.
        EXPECT_EQ(engine::ui::Helper::seekWidgetByName(result, "Image_22")->isVisible(), c.counterAfter != c.counterBefore);
        result->removeFromParent();
    }
}

TEST_F(GameResultLayerTest, ALevelWithoutAnAwardRowOrARecipeOutsideTheBookPaysAndDropsNothing) {
    // The row ends after star 1 and no reward types are given. Three stars therefore still show
    // x10, as stars 2 and 3 have no amounts to add, and without a type no gold is booked.
    GateStarAward::getInstance()->setData({{kLevel, {10, 1}}}, {});
    Recipe::getInstance()->setRecipeId({{kLevel, 40}});
    Recipe::getInstance()->setRecipeRate({{kLevel, 100}});
    Recipe::getInstance()->setRecipeInfo({{40, {"x", "y", "z.png"}}});
    // Ingredient 40 has a rate of 100 but stands in no recipe row, so there is no counter for it
    // to raise.
    Recipe::getInstance()->setRecipeUiData({});
    UserDataModel::getInstance()->getUserData().gold = 0;
    GameResultLayer* result = showResult(3, 350);
    EXPECT_EQ(text(result, "BitmapLabel_num1"), "x10") << "only star 1's amounts exist";
    EXPECT_EQ(UserDataModel::getInstance()->getUserData().gold, 0u) << "no type: no first amount paid";
    EXPECT_FALSE(engine::ui::Helper::seekWidgetByName(result, "Image_22")->isVisible());
    // The win itself is saved even when nothing is paid or dropped.
    EXPECT_EQ(UserDataModel::getInstance()->getBarrierScore(kLevel), 350);
}

}  // namespace

namespace {

// Counts direct children only and matches part of the picture name, so a folder in front of it
// does not matter.
int spritesOf(const engine::Node* parent, const std::string& picture) {
    int count = 0;
    for (const engine::Node* child : parent->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (sprite && sprite->getPictureName().find(picture) != std::string::npos) ++count;
    }
    return count;
}

// The ranking panel comes from whoever registered it; it follows the panel in 0.3 s later and
// ends at the top of the scroll view's container, under the panel.
TEST_F(GameResultLayerTest, TheRankingPanelComesThroughTheRegistryAndFollowsThePanelIn) {
    int askedFor = 0;
    ScreenRegistry::getInstance()->addWithArgument("BarrierRankLayer", [&askedFor](int level) -> engine::Node* {
        askedFor = level;
        return engine::Node::create();
    });
    GameResultLayer* result = showResult(1, 150);
    engine::Node* rank = result->getRankPanel();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(askedFor, kLevel);
    EXPECT_EQ(rank->getParent(), result->getPanel()->getParent()) << "both in the scroll view";
    EXPECT_LT(rank->getLocalZOrder(), result->getPanel()->getLocalZOrder());
    // At 0.25 s the wait of 0.3 s is still running: the ranking stands 800 above its place and is
    // fully transparent. By 0.75 s it has arrived and is opaque.
    stepSeconds(0.25);
    EXPECT_EQ(rank->getPosition(), engine::Vec2(0, 800));
    EXPECT_EQ(rank->getOpacity(), 0);
    stepSeconds(0.5);
    EXPECT_EQ(rank->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(rank->getOpacity(), 255);
    // The factory refers to a local of this test, so it must not stay registered. Clearing it also
    // sets up the last check, where the screen has to manage without a ranking.
    ScreenRegistry::getInstance()->clear();
    result->removeFromParent();

    EXPECT_EQ(showResult(1, 150)->getRankPanel(), nullptr) << "nothing registered: no ranking";
}

// Every 0.1 s three stars burst on the panel and one rises on the screen, for the life of the
// screen; the reward pictures fly in onto their images.
TEST_F(GameResultLayerTest, SparklesAndRewardFlights) {
    GameResultLayer* result = showResult(2, 250);
    // On the panel the flying reward pictures are recognised by their z order of 4.
    const auto flying = [result] {
        int count = 0;
        for (const engine::Node* child : result->getPanel()->getChildren())
            if (child->getLocalZOrder() == 4) ++count;
        return count;
    };
    EXPECT_EQ(flying(), 2) << "both reward pictures fly in";
    // Just one burst is due by 0.15 s, hence exactly three stars on the panel and one on the
    // screen.
    stepSeconds(0.15);
    EXPECT_EQ(spritesOf(result->getPanel(), "xingxing.png"), 3);
    EXPECT_EQ(spritesOf(result, "xingxing.png"), 1);
    stepSeconds(10);
    EXPECT_GT(spritesOf(result->getPanel(), "xingxing.png"), 3) << "still sparkling";
    // Ten seconds make about 100 bursts, some 300 stars if none ever left. Staying below 123 shows
    // that old ones are removed while new ones keep coming.
    EXPECT_LT(spritesOf(result->getPanel(), "xingxing.png"), 3 * 41) << "and the old stars are gone";
    EXPECT_EQ(flying(), 0) << "and are gone once landed";
}

}  // namespace
