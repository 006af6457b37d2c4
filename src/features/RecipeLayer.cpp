/*
 * Builds the recipe list and reacts to its taps. init loads the two layouts, then clones the row
 * template once per complete table row and puts the recipe number and ingredient ids into the
 * button tags, which is how the tap handlers later know what was tapped. An exchange zeroes the
 * recipe's counts in RecipeCounters, saves them, adds the reward to the bag and then checks the
 * alert again. An ingredient tap opens one tip at a time, closed by a keyed timer.
 */
#include "features/RecipeLayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/AnimationManager.h"
#include "app/MaskingLayer.h"
#include "app/TipLayer.h"
#include "base/PathConfig.h"
#include "data/Recipe.h"
#include "data/player/Package.h"
#include "data/player/RecipeCounters.h"
#include "data/player/UserDataModel.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "features/DesLayer.h"
#include "features/FeatureWidgets.h"

using namespace FeatureWidgets;

namespace {

constexpr const char* kTipKey = "recipe_tip_disappear";
constexpr int kNotPassedText = 47;
constexpr int kTipZOrder = 10;
// Marks the pulse, so showAlert can stop it without touching other actions on the label.
constexpr int kAlertActionTag = 23;
// Ingredient n of a row: its button and its count label.
constexpr const char* kIngredientButtons[] = {"Button_20", "Button_20_0", "Button_20_1", "Button_20_2"};
constexpr const char* kIngredientLabels[] = {"BitmapLabel_20", "BitmapLabel_20_0", "BitmapLabel_20_1", "BitmapLabel_20_2"};
// A table row: ID1, ID1_NUM, ..., ID4, ID4_NUM, RAWARD_ID, RAWARD_NUM.
constexpr std::size_t kRewardId = 8;
constexpr std::size_t kRewardNum = 9;
// Shorter rows are skipped when the list is built and refused on exchange, so the fixed indexes
// stay in range.
constexpr std::size_t kRowValues = 10;

// Ids and needed counts alternate: ingredient 2, counted from 0, has its id at index 4 and its
// need at index 5.
int ingredientOf(const std::vector<int>& row, int n) { return row[std::size_t(2 * n)]; }
int neededOf(const std::vector<int>& row, int n) { return row[std::size_t(2 * n + 1)]; }
// The shown count is capped at the need: 7 collected of 5 reads 5/5, 2 of 5 reads 2/5.
std::string countText(int count, int needed) { return std::to_string(std::min(count, needed)) + "/" + std::to_string(needed); }
RecipeCounters* counters() { return RecipeCounters::getInstance(); }

}  // namespace

std::pair<int, int> RecipeLayer::position(int ingredientId) {
    return {RecipeCounters::rowOf(ingredientId), RecipeCounters::positionOf(ingredientId)};
}

engine::Vec2 RecipeLayer::tipPosition(const engine::Vec2& world) {
    // Just the right and top limits apply: a button at (500, 400) gives a tip at (270, 400).
    return {std::min(world.x, kTipMaxX), std::min(world.y, kTipMaxY)};
}

RecipeLayer::~RecipeLayer() {
    if (rowTemplate_) rowTemplate_->release();
}

bool RecipeLayer::init() {
    if (!BasicLayer::init()) return false;
    loadFeatureSheet();
    loadGUILayer();
    // Stops here when either layout failed, since loadItemInfo clones the row template without
    // checking it.
    if (!root_) return false;
    addChild(MaskingLayer::create(), -1);
    loadItemInfo();
    return true;
}

void RecipeLayer::loadGUILayer() {
    root_ = engine::ui::LayoutReader::load("ui/shipujiemian_1.json");
    rowTemplate_ = engine::ui::LayoutReader::load("ui/shipujiemian_3.json");
    if (!root_ || !rowTemplate_) {
        root_ = nullptr;
        return;
    }
    // The template is not added to the tree, so it needs its own reference to outlive this call
    // and be cloned in loadItemInfo.
    rowTemplate_->retain();
    addChild(root_);
    list_ = dynamic_cast<engine::ui::ListView*>(child(root_, "ListView_19"));
    if (list_) {
        list_->setItemsMargin(0);
        list_->addEventListener([this](engine::Ref* sender, engine::ui::ScrollView::EventType type) {
            selectedItemEventScrollView(sender, type);
        });
    }
    bindTouchEnded(child(root_, "Button_43"), this, &RecipeLayer::onCloseButtonClick);
    alertLabel_ = child(root_, "Label_23");
    alertImage_ = child(root_, "Image_59");
    showAlert(false);
    isAlretAct();
    setEnterPosition(topBarButtonPosition("Button_35"));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    enterAction(root_, engine::Vec2((origin.x + visible.width) / 2, (origin.y + visible.height) / 2));
}

void RecipeLayer::loadItemInfo() {
    const std::vector<std::vector<int>> rows = Recipe::getInstance()->getRecipeUiData();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::vector<int>& row = rows[k];
        if (row.size() < kRowValues) continue;
        engine::ui::Widget* cell = rowTemplate_->clone();
        // Recipe numbers count from 1 and follow the table position, so a skipped short row does
        // not shift the ones after it: index 2 is recipe 3 either way.
        const int recipe = int(k) + 1;
        bool complete = true;
        for (int n = 0; n < RecipeCounters::kIngredients; ++n) {
            const int count = counters()->getCount(recipe, n + 1);
            if (auto* button = dynamic_cast<engine::ui::Button*>(child(cell, kIngredientButtons[n]))) {
                button->setTag(ingredientOf(row, n));
                button->loadTextureNormal(PathConfig::RES_UI + Recipe::getInstance()->getFoodImage(ingredientOf(row, n)),
                                          engine::ui::TextureResType::PLIST);
                bindTouchEnded(button, this, &RecipeLayer::onGateStartButtonClick);
            }
            setText(child(cell, kIngredientLabels[n]), countText(count, neededOf(row, n)));
            if (count != neededOf(row, n)) complete = false;
        }
        if (auto* exchange = dynamic_cast<engine::ui::Button*>(child(cell, "Button_19"))) {
            exchange->setTag(recipe);
            exchange->loadTextureNormal("ui/Commonres/icon/" + Recipe::getInstance()->getAwardImage(row[kRewardId]),
                                        engine::ui::TextureResType::PLIST);
            bindTouchEnded(exchange, this, &RecipeLayer::onExchangeButtonClick);
            setActive(exchange, complete);
        }
        setText(child(cell, "BitmapLabel_20_3"), std::to_string(row[kRewardNum]));
        if (list_) list_->pushBackCustomItem(cell);
    }
}

void RecipeLayer::isAlretAct() {
    const std::vector<std::vector<int>> rows = Recipe::getInstance()->getRecipeUiData();
    for (int recipe = 1; recipe <= int(rows.size()); ++recipe) {
        // The search ends at the first match: counts 1, 1, 1, 1 show the alert, 1, 1, 2, 1 do not.
        // With no recipes it is hidden.
        bool allOne = true;
        for (int n = 1; n <= RecipeCounters::kIngredients; ++n) allOne = allOne && counters()->getCount(recipe, n) == 1;
        if (allOne) {
            showAlert(true);
            return;
        }
    }
    showAlert(false);
}

void RecipeLayer::showAlert(bool shown) {
    setShown(alertLabel_, shown);
    setShown(alertImage_, shown);
    if (!alertLabel_) return;
    // A running pulse is stopped first, so showing the alert twice does not stack two endless
    // actions on the label.
    alertLabel_->stopAllActionsByTag(kAlertActionTag);
    if (!shown) return;
    // One cycle lasts 4 s: five scalings of 0.2 s and a 3 s rest. The first scaling brings the
    // label back to 1.0 in case an earlier pulse was stopped halfway.
    engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, 1.0f), engine::DelayTime::create(3.0f), engine::ScaleTo::create(0.2f, 1.3f),
         engine::ScaleTo::create(0.2f, 1.0f), engine::ScaleTo::create(0.2f, 1.3f), engine::ScaleTo::create(0.2f, 1.0f)}));
    pulse->setTag(kAlertActionTag);
    alertLabel_->runAction(pulse);
}

void RecipeLayer::selectedItemEventScrollView(engine::Ref*, engine::ui::ScrollView::EventType type) {
    // Once hidden here, it stays so until an exchange runs isAlretAct again.
    if (type == engine::ui::ScrollView::EventType::SCROLL_TO_BOTTOM) showAlert(false);
}

void RecipeLayer::onExchangeButtonClick(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    const int recipe = button->getTag();
    const std::vector<std::vector<int>> rows = Recipe::getInstance()->getRecipeUiData();
    // The tag is a recipe number from 1, so it is checked before it becomes an index; a short row
    // has no reward to read.
    if (recipe < 1 || recipe > int(rows.size()) || rows[std::size_t(recipe - 1)].size() < kRowValues) return;
    const std::vector<int>& row = rows[std::size_t(recipe - 1)];
    for (int n = 1; n <= RecipeCounters::kIngredients; ++n) counters()->setCount(recipe, n, 0);
    counters()->saveFoodInfo();
    engine::Node* cell = button->getParent();
    // The row on screen is not rebuilt, so its labels are set to 0/needed here.
    for (int n = 0; n < RecipeCounters::kIngredients; ++n) setText(child(cell, kIngredientLabels[n]), countText(0, neededOf(row, n)));
    UserDataModel::getInstance()->getPackage()->addItem(unsigned(row[kRewardId]), uint16_t(row[kRewardNum]));
    setActive(button, false);
    AnimationManager::getInstance()->itemGetCartoon(worldPosition(button), row[kRewardId], this, 0);
    isAlretAct();
}

void RecipeLayer::onGateStartButtonClick(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    playSound("dakaichuangkou.mp3");
    if (engine::Node* open = getChildByTag(kTipTag)) open->removeFromParent();
    // The old tip's timer goes with it; left pending, it could close the next tip too soon: one
    // opened 1.5 s after another would have 0.5 s left.
    unschedule(kTipKey);
    const int ingredient = button->getTag();
    // Ingredient 3 needs level 3 x kLevelsPerIngredient passed; having passed exactly that level
    // is enough.
    if (ingredient * DesLayer::kLevelsPerIngredient > UserDataModel::getInstance()->getMaxPassedBarrier()) {
        TipLayer::show(kNotPassedText);
        return;
    }
    DesLayer* tip = DesLayer::create();
    if (!tip) return;
    tip->setFoodId(ingredient);
    tip->loadDes();
    tip->setPosition(tipPosition(worldPosition(button)));
    addChild(tip, kTipZOrder, kTipTag);
    scheduleOnce([this](float dt) { disappear(dt); }, kTipSeconds, kTipKey);
}

void RecipeLayer::disappear(float) {
    if (engine::Node* open = getChildByTag(kTipTag)) open->removeFromParent();
}

void RecipeLayer::onCloseButtonClick(engine::Ref*) {
    playSound("guanbichuangkou.mp3");
    endAction(root_);
}
