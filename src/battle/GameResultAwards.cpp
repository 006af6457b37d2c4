/*
 * Grants what a finished level earns on the result screen. loadRecipeAward rolls for an
 * ingredient, checks it against its cap, then counts and saves it. loadStarAward shows the reward
 * pictures and hands over to payAndSave, which works out the amounts and has pay change the
 * player's data, within a save transaction where one is available. The old star count is read
 * before any payment, because pay overwrites the stored result that the amounts depend on.
 */
#include <vector>

#include "app/AnimationManager.h"
#include "app/HomeMapMarks.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "battle/GameResultLayer.h"
#include "data/Recipe.h"
#include "data/RewardModels.h"
#include "data/player/DBHelper.h"
#include "data/player/RecipeCounters.h"
#include "data/player/UserDataModel.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/services/Random48.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"

namespace {

// The star-award row: Star1_1, Star1_2, ... Star4_2, Normal_1, Normal_2, Type.
constexpr std::size_t kNormalFirst = 8;
// Four star pairs fill indexes 0 to 7, which puts the Normal pair at 8 and 9. payAndSave uses it
// when the result brings no new star.
constexpr std::size_t kNormalEnergy = 9;
constexpr std::size_t kType = 10;

// A number the row does not hold reads as 0: a short row pays what it has.
int numberAt(const std::vector<int>& numbers, std::size_t index) { return index < numbers.size() ? numbers[index] : 0; }

// The node must already have a parent: the bubble becomes its sibling, so the same position means
// the same spot.
void addBubble(engine::Node* at) {
    engine::Sprite* bubble = ToolFunc::getSpriteFromLoadedPlist(PathConfig::RES_ANIMATION + "cube0_12.png");
    if (!bubble || !at || !at->getParent()) return;
    bubble->setPosition(at->getPosition());
    if (engine::Action* pop = AnimationManager::getInstance()->getBubbleCartoon(0.8f, 1.0f, 0.9f)) bubble->runAction(pop);
    at->getParent()->addChild(bubble);
}

}  // namespace

// A drop outside the recipe tables (no picture, no place in the book) drops nothing.
void GameResultLayer::loadRecipeAward() {
    Recipe* recipes = Recipe::getInstance();
    const int recipe = recipes->getRecipeIdByGate(level_);
    // No recipe belongs to this level.
    if (recipe <= 0) return;
    const std::vector<std::string> food = recipes->getRecipeFoodInfo(recipe);
    const int rate = recipes->getRecipeRateByGate(level_);
    const int count = recipes->getRecipeNumByGate(level_);
    // Two results in the same second roll the same number.
    engine::Random48::seed(ToolFunc::getCurrentTime());
    const long roll = engine::Random48::next() % 100;
    // With a rate of 30, rolls 0 to 29 drop and 30 to 99 do not. Three entries are required
    // because food[2] is read below.
    if (roll >= rate || food.size() < 3) return;
    // Recipes count from 1 in groups of four: recipe 5 is ingredient 1 of row 2, and recipe 8 is
    // ingredient 4 of row 2.
    const int ingredient = recipe % 4 == 0 ? 4 : recipe % 4;
    const int row = (recipe + 3) / 4;
    const std::vector<std::vector<int>> book = recipes->getRecipeUiData();
    // A negative column becomes a huge index in this cast and so fails the range check below.
    const auto capIndex = static_cast<std::size_t>(calCol(ingredient));
    if (row < 1 || row > RecipeCounters::kRows || static_cast<std::size_t>(row) > book.size() ||
        capIndex >= book[static_cast<std::size_t>(row - 1)].size())
        return;
    RecipeCounters* counters = RecipeCounters::getInstance();
    const int counter = counters->getCount(row, ingredient);
    // With a cap of 5, a counter at 4 still goes up to 5; after that nothing drops.
    if (counter >= book[static_cast<std::size_t>(row - 1)][capIndex]) return;
    // May be null; the drop is still counted and saved, just without its picture.
    auto* picture = dynamic_cast<engine::ui::ImageView*>(widget("Image_22"));
    if (picture) picture->loadTexture(PathConfig::RES_UI + food[2], engine::ui::TextureResType::PLIST);
    setText("BitmapLabel_num3", "x" + std::to_string(count));
    counters->setCount(row, ingredient, counter + 1);
    counters->saveFoodInfo();
    UserDataModel::getInstance()->SynchronizeUserData(kRecipeDropReason, false);
    if (picture) {
        picture->setVisible(true);
        addBubble(picture);
    }
    if (engine::ui::Widget* label = widget("BitmapLabel_num3")) label->setVisible(true);
}

void GameResultLayer::loadStarAward() {
    const int oldStars = UserDataModel::getInstance()->getBarrierStar(level_);
    GateStarAward* awards = GateStarAward::getInstance();
    const std::vector<int> numbers = awards->getAwardNumByGate(level_);
    const std::vector<std::string> pictures = awards->getAwardImageByGate(level_);
    const char* const places[2] = {"Image_20", "Image_21"};
    // Offsets from each picture's resting place: the first flies in from the upper right, the
    // second from the upper left.
    const engine::Vec2 starts[2] = {{100, 200}, {-100, 200}};
    for (std::size_t k = 0; k < 2 && k < pictures.size(); ++k) {
        auto* image = dynamic_cast<engine::ui::ImageView*>(widget(places[k]));
        if (!image) continue;
        image->loadTexture(PathConfig::RES_UI + "Commonres/icon/" + pictures[k], engine::ui::TextureResType::PLIST);
        // Comes after loadTexture so that the flying clone carries the new picture.
        flyRewardPicture(image, starts[k]);
        addBubble(image);
    }
    payAndSave(oldStars, numbers);
}

void GameResultLayer::flyRewardPicture(engine::ui::Widget* image, const engine::Vec2& offset) {
    engine::ui::Widget* copy = image->clone();
    if (!copy || !panel_) return;
    // The picture may sit under another parent, so its place goes through world coordinates into
    // the panel's own space.
    const engine::Vec2 place = panel_->convertToNodeSpace(ToolFunc::getNodeWorldPos(image));
    copy->setPosition(place + offset);
    panel_->addChild(copy, 4);
    copy->runAction(engine::Sequence::create({engine::JumpTo::create(1.5f, place, 500, 1), engine::RemoveSelf::create()}));
}

void GameResultLayer::payAndSave(int oldStars, const std::vector<int>& numbers) {
    int first = 0;
    int energy = 0;
    if (stars_ > oldStars) {
        // Pays every newly gained star once. Going from 1 star to 3 reads indexes 2 and 3 for the
        // second star, then 4 and 5 for the third.
        for (int n = oldStars + 1; n <= stars_; ++n) {
            first += numberAt(numbers, static_cast<std::size_t>(2 * (n - 1)));
            energy += numberAt(numbers, static_cast<std::size_t>(2 * (n - 1) + 1));
        }
    } else {
        first = numberAt(numbers, kNormalFirst);
        energy = numberAt(numbers, kNormalEnergy);
    }
    // No stored stars means a first pass. Any other result sets -1, so a level number from an
    // earlier win does not linger.
    if (oldStars == 0) {
        firstPassLevel_ = level_;
    } else {
        firstPassLevel_ = -1;
        HomeMapMarks::hasOpen = false;
    }
    setText("BitmapLabel_num1", "x" + std::to_string(first));
    setText("BitmapLabel_num2", "x" + std::to_string(energy));
    const int type = numberAt(numbers, kType);
    // The payment and the level's result reach the save together or not at all. Without an open
    // save (or when the transaction cannot begin) the same changes are made one write at a time.
    bool paid = false;
    const auto payOnce = [&] {
        // Set before paying, so once this has run the fallback below cannot pay a second time,
        // whatever inTransaction returns.
        paid = true;
        pay(type, first, energy, oldStars);
        return true;
    };
    if (DBHelper* save = DBHelper::shared()) save->inTransaction(payOnce);
    if (!paid) payOnce();
}

void GameResultLayer::pay(int type, int first, int energy, int oldStars) {
    UserDataModel* player = UserDataModel::getInstance();
    // A type that matches neither currency pays no money, but the energy is still added.
    if (type == kSilverType) player->addSilver(static_cast<unsigned>(first));
    if (type == kGoldType) player->addCoin(static_cast<unsigned>(first), kRewardReason);
    player->addPhysical(static_cast<unsigned>(energy));
    // A first win leaves the star total to the home map, which adds a newly passed level's stars.
    if (oldStars == 0) {
        player->setBarrierData(level_, score_, stars_, true);
        return;
    }
    // Only the gain is added: from 1 star to 3 the total grows by 2. The comparison also keeps the
    // difference positive for the unsigned cast.
    if (oldStars < stars_) player->setStar(player->getUserData().star + static_cast<unsigned>(stars_ - oldStars));
    // A replay replaces the stored result only when it beats the stored score.
    if (player->getBarrierScore(level_) < score_) player->setBarrierData(level_, score_, stars_, true);
}
