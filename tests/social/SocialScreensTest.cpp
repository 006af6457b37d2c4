/*
 * Checks that five social screens can be created by name through ScreenRegistry once
 * SocialScreens::install has run, and that each reports that same name as its type.
 */
#include <gtest/gtest.h>

#include <string>

#include "SocialFixture.h"
#include "app/ScreenRegistry.h"
#include "social/SocialScreens.h"

namespace {

using SocialScreensTest = SocialFixture;

TEST_F(SocialScreensTest, EveryScreenOtherAreasOpenIsRegisteredUnderItsClassName) {
    SocialScreens::install();
    for (const char* name : {"MyFriendsLayer", "FriendEmailLayer", "InviteFriendsLayer", "AddFriendsLayer",
                             "BegFreeSpiritLayer"}) {
        SCOPED_TRACE(name);
        engine::Node* screen = ScreenRegistry::getInstance()->create(name);
        // A null screen ends the test here, before typeName is called on it.
        ASSERT_TRUE(screen);
        EXPECT_EQ(std::string(screen->typeName()), name);
    }
}

}  // namespace
