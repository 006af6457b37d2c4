/*
 * Checks the reward flights, in which energy icons, coins and items leave a point on the map and
 * travel to their button in the top bar. Each test first writes the top bar layout, which supplies
 * the targets, and registers the pictures; then it starts a flight and follows the scene's
 * children until they are gone. Both must be in place before the flight starts, because a missing
 * target or picture means that nothing is added. Positions are checked at moments between the
 * phases of waiting, dropping and flying.
 */
#include <algorithm>
#include <vector>

#include "app/AnimationManager.h"
#include "app/animation/AnimationFixture.h"
#include "data/ItemModel.h"
#include "data/JsonDataReader.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/services/AudioEngine.h"

namespace {

AnimationManager* animations() { return AnimationManager::getInstance(); }

const engine::Vec2 kFrom{360, 640};

class RewardFlights : public AnimationFixture {
protected:
    // Searches the audio engine's list of calls for an exact path, so it tells that a sound was
    // requested, not how often or when.
    bool played(const std::string& sound) const {
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->calls()) {
            if (call.path == sound) return true;
        }
        return false;
    }
    // Returns a copy of the scene's children at this moment. It does not follow later changes, and
    // a pointer taken from it must not be used once its node has landed and been removed.
    std::vector<engine::Node*> flying() const { return scene()->getChildren(); }
};

TEST_F(RewardFlights, EnergyIconsLeaveOneAfterAnotherWithinAFifthOfASecond) {
    writeTopBar();
    addFrame("ui/Commonres/icon/button_icon_1.png");
    animations()->HpGetCartoon(kFrom, 4, scene());
    EXPECT_TRUE(played("sound/huoqutilisongtili.mp3"));
    ASSERT_EQ(flying().size(), 4u);
    for (engine::Node* icon : flying()) EXPECT_EQ(icon->getLocalZOrder(), 20);
    engine::Node* first = flying()[0];
    engine::Node* last = flying()[3];
    // At 0.15 s the first icon is on its way while the last still waits at the start. By 0.35 s
    // the last has landed as well.
    stepSeconds(0.15);
    EXPECT_NE(first->getPosition().y, kFrom.y);
    EXPECT_TRUE(near(last->getPosition(), kFrom));
    stepSeconds(0.2);
    EXPECT_TRUE(flying().empty());
}

TEST_F(RewardFlights, ASingleEnergyIconLeavesAtOnce) {
    writeTopBar();
    addFrame("ui/Commonres/icon/button_icon_1.png");
    animations()->HpGetCartoon(kFrom, 1, scene());
    engine::Node* icon = flying().at(0);
    // Without a wait the icon is halfway after 0.1 s of a 0.2 s flight: (360 + 100) / 2 = 230 and
    // (640 + 1200) / 2 = 920.
    stepSeconds(0.1);
    EXPECT_TRUE(near(icon->getPosition(), (kFrom + kEnergyButton) * 0.5f, 0.5f));
    stepSeconds(0.1);
    step(1);
    EXPECT_TRUE(flying().empty());
}

// Three coins a layer, at the right, the left and below the point; the fourth starts the second
// layer a third of a lying coin higher.
TEST_F(RewardFlights, CoinsPileUpDropAndFlyToTheirCounter) {
    writeTopBar();
    addFrame("animation/Coin.png", 40, 50);
    addFrame("animation/CoinLie.png", 40, 30);
    animations()->CoinGetCartoon(kFrom, 4, scene(), 1);
    EXPECT_TRUE(played("sound/huoquyinbihuozhejinbi.mp3"));
    ASSERT_EQ(flying().size(), 4u);
    std::vector<engine::Node*> coins = flying();
    // Sorts while the coins still lie in their pile, since their heights change as soon as frames
    // pass. Coins 1 and 2 share y 650, so the larger x comes first and the order is fixed.
    std::stable_sort(coins.begin(), coins.end(), [](engine::Node* a, engine::Node* b) {
        return a->getPosition().y > b->getPosition().y || (a->getPosition().y == b->getPosition().y &&
                                                           a->getPosition().x > b->getPosition().x);
    });
    // Relative to (360, 640) the coins lie at (20, 10), (-20, 10) and (0, -15). Coin 4 repeats the
    // first place, raised by a third of the lying picture's 30, which gives y 660.
    struct Coin {
        engine::Vec2 at;
        int z;
    };
    // Sorted from the top: coin 4, coin 1 (right), coin 2 (left), coin 3 (below).
    const Coin expected[] = {{{380, 660}, 21}, {{380, 650}, 21}, {{340, 650}, 22}, {{360, 625}, 20}};
    for (std::size_t i = 0; i < coins.size(); ++i) {
        EXPECT_TRUE(near(coins[i]->getPosition(), expected[i].at)) << i;
        EXPECT_EQ(coins[i]->getLocalZOrder(), expected[i].z) << i;
    }
    // The drop takes 0.2 s and 100 units, and index 1 is the first coin, which starts without a
    // wait.
    stepSeconds(0.2);
    EXPECT_TRUE(near(coins[1]->getPosition(), expected[1].at + engine::Vec2(0, -100)));
    // The last coin lands first, after 0.15 + 0.2 + 0.1 + 0.2 s; the first after 0.8 s.
    stepSeconds(0.45);
    step(1);
    EXPECT_EQ(flying().size(), 3u);
    // Just past 0.8 s the first coin is down too: 0.2 s of drop, 0.4 s of rest and 0.2 s of
    // flight.
    stepSeconds(0.15);
    EXPECT_TRUE(flying().empty());
}

TEST_F(RewardFlights, SilverCoinsFlyToTheSilverCounter) {
    writeTopBar();
    addFrame("animation/silveryCoin.png", 40, 50);
    addFrame("animation/silveryCoinLie.png", 40, 30);
    animations()->CoinGetCartoon(kFrom, 1, scene(), 0);
    ASSERT_EQ(flying().size(), 1u);
    engine::Node* coin = flying()[0];
    // Drop, rest and half of the flight. The coin left (380, 550), the foot of its drop, for (500,
    // 1200), so the middle is (440, 875).
    stepSeconds(0.2 + 0.4 + 0.1);
    EXPECT_TRUE(near(coin->getPosition(), (kFrom + engine::Vec2(20, 10 - 100) + kSilverButton) * 0.5f, 0.5f));
}

TEST_F(RewardFlights, AnItemFliesIntoTheBagWhileTheBagPops) {
    writeTopBar();
    // The icon's name comes from the item table, so the table has to be loaded before the frame
    // can be registered under that name.
    JsonDataReader::initItem("data/Item.json", ItemModel::getInstance());
    const std::string icon = ItemModel::getInstance()->getItemIcon(501);
    ASSERT_FALSE(icon.empty());
    addFrame(icon);
    addFrame("ui/button_beibao_0.png");
    animations()->itemGetCartoon(kFrom, 501, scene(), 1);
    ASSERT_EQ(flying().size(), 2u);
    // The item is expected ahead of the bag among the children, and the two indexes rely on it.
    auto* item = static_cast<engine::Sprite*>(flying()[0]);
    auto* bag = static_cast<engine::Sprite*>(flying()[1]);
    EXPECT_EQ(item->getPictureName(), icon);
    EXPECT_TRUE(near(bag->getPosition(), kBagButton));
    step(1);
    EXPECT_EQ(bag->getOpacity(), 0);
    step(23);  // 0.4 s: the wait of index 1 is over
    EXPECT_TRUE(near(item->getPosition(), kFrom));
    EXPECT_EQ(bag->getOpacity(), 255);
    // Half of the 0.4 s flight: the bag is at its largest, and the item is at ((360 + 650) / 2,
    // (640 + 80) / 2) = (505, 360). At 0.8 s both are gone.
    stepSeconds(0.2);
    EXPECT_NEAR(bag->getScale(), 1.2f, 1e-3f);
    EXPECT_TRUE(near(item->getPosition(), (kFrom + kBagButton) * 0.5f, 0.5f));
    stepSeconds(0.2);
    EXPECT_TRUE(flying().empty());
}

// Without the top bar, a counter button or the pictures nothing flies, and nothing breaks.
TEST_F(RewardFlights, MissingTargetsOrPicturesAddNothing) {
    // Covers every kind of flight in one go, so that the same calls can be repeated as more of
    // what they need is put in place.
    const auto everyFlight = [this] {
        animations()->HpGetCartoon(kFrom, 3, scene());
        animations()->CoinGetCartoon(kFrom, 3, scene(), 1);
        animations()->CoinGetCartoon(kFrom, 3, scene(), 2);
        animations()->itemGetCartoon(kFrom, 501, scene(), 0);
        animations()->itemGetCartoon(kFrom, 999, nullptr, 0);
    };
    everyFlight();
    // No frame has passed since the calls, so even a node meant to live briefly would still be
    // counted here.
    EXPECT_TRUE(flying().empty());
    // The layout now loads but holds none of the buttons, and the gold and energy pictures exist:
    // what stops those flights is the missing target alone.
    writeResource("ui/main_icon.json", R"({"type": "Panel", "name": "root"})");
    addFrame("ui/Commonres/icon/button_icon_1.png");
    addFrame("animation/Coin.png");
    addFrame("animation/CoinLie.png");
    everyFlight();
    EXPECT_TRUE(flying().empty());
    // Replaces the bare layout under the same path. With all buttons present, the missing pictures
    // or item row must be enough to stop a flight.
    writeTopBar();
    animations()->itemGetCartoon(kFrom, 999, scene(), 0);  // an item without a row, no bag picture
    animations()->CoinGetCartoon(kFrom, 3, scene(), 2);    // no silver pictures
    EXPECT_TRUE(flying().empty());
}

}  // namespace
