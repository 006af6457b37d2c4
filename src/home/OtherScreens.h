#pragma once

#include <string>

namespace engine {
class Node;
}

// Screens of the features and social areas, opened by the names under which those areas register
// them with app's ScreenRegistry. Until a name is registered nothing opens.
class OtherScreens {
public:
    static constexpr const char* kGiftBag = "GiftBagLayer";            // argument: the gift bag id
    static constexpr const char* kLackCoin = "BuyItemLayer.lackCoin";  // the missing-gold prompt
    static constexpr const char* kInviteFriends = "InviteFriendsLayer";
    static constexpr int kLackCoinZOrder = 1048574;
    static constexpr int kNoTag = -1;  // the engine's own tag of an untagged node

    // A new screen of that name added to `parent`; null when none is registered.
    static engine::Node* addTo(engine::Node* parent, const std::string& name, int zOrder, int argument = 0,
                               int tag = kNoTag);
    // The buy dialog's prompt for missing gold, over the running scene.
    static void showLackCoin();
};
