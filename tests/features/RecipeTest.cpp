#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "FeatureFixture.h"
#include "app/ScreenRegistry.h"
#include "data/ChineseTextModel.h"
#include "data/Recipe.h"
#include "data/player/Package.h"
#include "data/player/RecipeCounters.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "features/DesLayer.h"
#include "features/FeatureWidgets.h"
#include "features/RecipeLayer.h"

namespace {

using FeatureWidgets::child;
using FeatureWidgets::textOf;

// The home area's level-start popup, registered by the test under its name: it keeps its level
// and carries the recipe note "Label_3".
class LevelPopupStandIn : public engine::Layer {
public:
    // The popup is autoreleased, so whoever asked for it has to add it to a parent to keep it. The
    // note starts hidden, so a test that finds it visible knows that the book showed it.
    static LevelPopupStandIn* create(int level) {
        auto* popup = new LevelPopupStandIn();
        popup->init();
        popup->autorelease();
        popup->level = level;
        popup->note = engine::ui::Text::create("Drops: ", "Arial", 20);
        popup->note->setName("Label_3");
        popup->note->setVisible(false);
        popup->addChild(popup->note);
        return popup;
    }
    // nodesOfType finds the popup by this string, so the two must stay equal.
    const char* typeName() const override { return "LevelPopupStandIn"; }
    int level = 0;
    engine::ui::Text* note = nullptr;
};

class Recipes : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        RecipeCounters::getInstance()->reset();
        ScreenRegistry::getInstance()->addWithArgument("BarrierSelectorLayer",
                                                       [](int level) { return LevelPopupStandIn::create(level); });
    }
    RecipeLayer* open() {
        engine::Node* book = ScreenRegistry::getInstance()->create("RecipeLayer");
        scene()->addChild(book, 32818);
        stepSeconds(0.5);
        return dynamic_cast<RecipeLayer*>(book);
    }
    // Gives all four ingredients of a recipe the same count; a count of 1 makes the recipes used
    // here complete.
    static void setCounts(int recipe, int count) {
        for (int n = 1; n <= 4; ++n) RecipeCounters::getInstance()->setCount(recipe, n, count);
    }
    // The widget of that name in the book's row of that recipe (from 1).
    engine::ui::Widget* inRow(int recipe, const char* name) const {
        auto* list = dynamic_cast<engine::ui::ListView*>(widget("ListView_19"));
        // Recipes count from 1 and list items from 0; at() throws for a recipe without a row
        // instead of reading past the end.
        return child(list->getItems().at(std::size_t(recipe - 1)), name);
    }
    // The first button carries no suffix, so the names run one behind the positions: position 2 is
    // Button_20_0 and position 4 is Button_20_2.
    engine::ui::Widget* ingredientButton(int id) const {
        const char* names[] = {"Button_20", "Button_20_0", "Button_20_1", "Button_20_2"};
        return inRow(RecipeCounters::rowOf(id), names[RecipeCounters::positionOf(id) - 1]);
    }
    // The alert is a label and an image together, and one without the other does not count as
    // shown.
    bool alertShown() const { return widget("Label_23")->isVisible() && widget("Image_59")->isVisible(); }
    static std::size_t tips() { return nodesOfType("DesLayer").size(); }
};

// Four ids go to each recipe, both results counting from 1: for 5, (5 - 1) / 4 + 1 = 2 and (5 - 1)
// % 4 + 1 = 1, while 20 is the last one of recipe 5.
TEST_F(Recipes, AnIngredientIdNamesItsRecipeAndPosition) {
    EXPECT_EQ(RecipeLayer::position(4), std::make_pair(1, 4));
    EXPECT_EQ(RecipeLayer::position(5), std::make_pair(2, 1));
    EXPECT_EQ(RecipeLayer::position(20), std::make_pair(5, 4));
}

// Recipe 2 holds one of its four ingredients and serves as the contrast: its button stays
// disabled. The exchange takes the single piece of each ingredient of recipe 1, so 1/1 turns into
// 0/1, and pays the 3 pieces its label promised.
TEST_F(Recipes, ACompleteRecipeLightsTheAlertAndItsExchangeGivesTheRewardOnce) {
    setCounts(1, 1);
    RecipeCounters::getInstance()->setCount(2, 1, 1);
    open();
    EXPECT_TRUE(alertShown());
    EXPECT_TRUE(inRow(1, "Button_19")->isEnabled());
    EXPECT_FALSE(inRow(2, "Button_19")->isEnabled());
    EXPECT_EQ(textOf(inRow(1, "BitmapLabel_20_2")), "1/1");
    EXPECT_EQ(textOf(inRow(1, "BitmapLabel_20_3")), "3");

    tapNode(inRow(1, "Button_19"));
    step();
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(RecipeCounters::getInstance()->getCount(1, n), 0) << n;
    EXPECT_EQ(textOf(inRow(1, "BitmapLabel_20")), "0/1");
    EXPECT_EQ(player().getPackage()->getItemNum(501), 3);
    EXPECT_FALSE(inRow(1, "Button_19")->isEnabled());
    EXPECT_FALSE(alertShown());

    // The counts were saved: a fresh load finds them empty.
    RecipeCounters::getInstance()->setCount(1, 1, 1);
    // Memory was just set to 1, so the 0 read after this load has to come from the save.
    ASSERT_TRUE(DBHelper::shared()->loadAllData());
    EXPECT_EQ(RecipeCounters::getInstance()->getCount(1, 1), 0);
}

// Recipe 3 is still complete after recipe 1 is exchanged, so the alert has to be worked out over
// the whole book and not from the tapped row.
TEST_F(Recipes, TheAlertStaysWhileAnotherRecipeIsComplete) {
    setCounts(1, 1);
    setCounts(3, 1);
    open();
    tapNode(inRow(1, "Button_19"));
    step();
    EXPECT_TRUE(alertShown());
}

// With 15 levels passed, ingredients 1 to 3 drop at levels 5, 10 and 15 and open tips, while
// ingredient 4 belongs to level 20 and gets the toast. Each tap replaces the tip before it, so the
// count stays at 1 through the loop.
TEST_F(Recipes, AnIngredientOfAPassedLevelOpensItsTipAndOneBeyondGivesAToast) {
    passAll(15, 3);
    open();
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        tapNode(ingredientButton(id));
        step();
        ASSERT_EQ(tips(), 1u);
        EXPECT_EQ(textOf(widget("Label_caiming")), Recipe::getInstance()->getFoodName(id));
        EXPECT_EQ(textOf(widget("Label_acquisition_tips")), ChineseTextModel::getInstance()->getVaData(60, id * 5));
    }
    tapNode(ingredientButton(4));
    step();
    EXPECT_EQ(tips(), 0u);
    EXPECT_EQ(toastText(), ChineseTextModel::getInstance()->getDataWithCheckPointNum(47));
}

// A point too far right and up is pulled back to 270 and 930; one that already fits comes back
// unchanged.
TEST_F(Recipes, TheTipStaysInsideTheScreen) {
    EXPECT_EQ(RecipeLayer::tipPosition({600, 1000}), engine::Vec2(270, 930));
    EXPECT_EQ(RecipeLayer::tipPosition({200, 300}), engine::Vec2(200, 300));
}

// The second tip opens at 1.5 seconds. At 3.0 the first tip's two seconds are long over, yet the
// second must still stand; at 3.6 it is 2.1 seconds old and gone. A timer left over from the first
// tip would close it too early.
TEST_F(Recipes, ASecondIngredientWithinTwoSecondsReplacesTheTipWhichThenLastsTwoSeconds) {
    passAll(15, 3);
    open();
    tapNode(ingredientButton(1));
    stepSeconds(1.5);
    tapNode(ingredientButton(2));
    step();
    ASSERT_EQ(tips(), 1u);
    EXPECT_EQ(textOf(widget("Label_caiming")), Recipe::getInstance()->getFoodName(2));
    stepSeconds(1.5);
    EXPECT_EQ(tips(), 1u);
    stepSeconds(0.6);
    EXPECT_EQ(tips(), 0u);
}

// Ingredient 1 leads to level 5. The book becomes the popup's parent, closes the tip and appends
// the food name to the text the note already had.
TEST_F(Recipes, TheTipsButtonOpensTheLevelPopupWithTheIngredientsName) {
    passAll(15, 3);
    RecipeLayer* book = open();
    tapNode(ingredientButton(1));
    step();
    tapWidget("Button_go");
    EXPECT_EQ(tips(), 0u);
    const auto popups = nodesOfType("LevelPopupStandIn");
    ASSERT_EQ(popups.size(), 1u);
    auto* popup = dynamic_cast<LevelPopupStandIn*>(popups[0]);
    EXPECT_EQ(popup->level, 5);
    EXPECT_EQ(popup->getParent(), book);
    EXPECT_TRUE(popup->note->isVisible());
    EXPECT_EQ(popup->note->getString(), "Drops: " + Recipe::getInstance()->getFoodName(1));
}

}  // namespace
