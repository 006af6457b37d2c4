/*
 * Fills the screen registry with a factory for each social screen, keyed by the name under which
 * callers ask for it.
 */
#include "social/SocialScreens.h"

#include "app/ScreenRegistry.h"
#include "social/AddFriendsLayer.h"
#include "social/BegFreeSpiritLayer.h"
#include "social/FriendEmailLayer.h"
#include "social/InviteFriendsLayer.h"
#include "social/MyFriendsLayer.h"

void SocialScreens::install() {
    ScreenRegistry* registry = ScreenRegistry::getInstance();
    registry->add("MyFriendsLayer", [] { return MyFriendsLayer::create(); });
    // MyFriendsLayer asks the registry for this exact string, so both places must change together.
    registry->add("AddFriendsLayer", [] { return AddFriendsLayer::create(); });
    registry->add("InviteFriendsLayer", [] { return InviteFriendsLayer::create(); });
    registry->add("FriendEmailLayer", [] { return FriendEmailLayer::create(); });
    registry->add("BegFreeSpiritLayer", [] { return BegFreeSpiritLayer::create(); });
}
