/*
 * Checks the registry that opens screens by name. Factories are registered with or without a
 * number argument, and create looks one up and returns the node it builds, or null when there is
 * nothing to build. The registry is process-wide, so each test's registrations are cleared
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ScreenRegistry.h"
#include "engine/core/Node.h"
#include "support/engine/AppFixture.h"

namespace {

class ScreenRegistryTest : public AppFixture {
protected:
    void TearDown() override {
        ScreenRegistry::getInstance()->clear();
        AppFixture::TearDown();
    }

    // Makes a plain node whose name tells which factory built it.
    static engine::Node* named(const char* name) {
        engine::Node* node = engine::Node::create();
        node->setName(name);
        return node;
    }
};

TEST_F(ScreenRegistryTest, AScreenIsBuiltAnewByItsNameAndTheLastRegistrationWins) {
    ScreenRegistry* screens = ScreenRegistry::getInstance();
    EXPECT_FALSE(screens->has("ShopLayer"));
    EXPECT_EQ(screens->create("ShopLayer"), nullptr) << "nothing registered: nothing opens";

    screens->add("ShopLayer", [] { return named("first"); });
    screens->add("ShopLayer", [] { return named("shop"); });
    ASSERT_TRUE(screens->has("ShopLayer"));
    engine::Node* one = screens->create("ShopLayer");
    // Both nodes are alive at the same time here, so different addresses prove two separate
    // builds.
    engine::Node* two = screens->create("ShopLayer");
    ASSERT_NE(one, nullptr);
    EXPECT_NE(one, two) << "each opening builds its own screen";
    EXPECT_EQ(one->getName(), "shop");
    EXPECT_EQ(screens->create("MyFriendsLayer"), nullptr);
}

TEST_F(ScreenRegistryTest, AFactoryThatFailsOrIsEmptyOpensNothing) {
    ScreenRegistry* screens = ScreenRegistry::getInstance();
    screens->add("KitchenLayer", [] { return static_cast<engine::Node*>(nullptr); });
    // Registering an empty factory is allowed; create must notice it and return null without
    // calling it.
    screens->add("AddFriendsLayer", nullptr);
    EXPECT_EQ(screens->create("KitchenLayer"), nullptr);
    EXPECT_EQ(screens->create("AddFriendsLayer"), nullptr);
}

TEST_F(ScreenRegistryTest, AFactoryWithAnArgumentGetsTheOpenersNumber) {
    ScreenRegistry* screens = ScreenRegistry::getInstance();
    // Writes the number it receives into the node's name: 17 gives "17", and a call without a
    // number gives "0".
    screens->addWithArgument("BarrierSelectorLayer", [](int level) { return named(std::to_string(level).c_str()); });
    screens->add("ShopLayer", [] { return named("shop"); });
    EXPECT_EQ(screens->create("BarrierSelectorLayer", 17)->getName(), "17");
    EXPECT_EQ(screens->create("BarrierSelectorLayer")->getName(), "0");
    EXPECT_EQ(screens->create("ShopLayer", 17)->getName(), "shop") << "a factory without argument ignores it";
    // Both kinds of registration share one entry per name, so this empty factory replaces the
    // working one added above.
    screens->addWithArgument("ShopLayer", nullptr);
    EXPECT_EQ(screens->create("ShopLayer", 1), nullptr);
}

}  // namespace
