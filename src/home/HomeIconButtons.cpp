#include "home/HomeIconButtons.h"

#include "home/MainLayer.h"

const std::vector<HomeIconButton>& HomeIconButtons::featureButtons() {
    static const std::vector<HomeIconButton> buttons = {
        {"Button_shop", 8192, "ShopLayer", 9217, false, nullptr},
        {"Button_packet", 8193, "PackageLayer", 9216, true, nullptr},
        {"Button_friend", 8194, "MyFriendsLayer", 9984, false, nullptr},
        {"Button_setting", 8196, "SettingLayer", 9472, false, nullptr},
        {"Button_signin", kSignInTag, "SignInLayer", 10240, false, nullptr},
        {"Button_invite", 8198, "InviteFriendsLayer", 10496, false, nullptr},
        {"Button_xingxingjiangli", kStarAwardTag, "", 12288, false, &MainLayer::showAwardLayer},
        {"button_email", 8201, "", 20512, false, &MainLayer::showMailLayer},
        {"Button_kitchen", kKitchenTag, "KitchenLayer", 24576, false, nullptr},
        {"Button_35", 8209, "", 32818, false, &MainLayer::showRecipeLayer},
        {"Button_task", 8240, "TaskLayer", 20528, false, nullptr},
    };
    return buttons;
}

const char* HomeIconButtons::counterScreen(int tag, int& zOrder) {
    if (tag == kGoldTag) {
        zOrder = 9728;
        return "DepositLayer";
    }
    if (tag == kEnergyTag) {
        zOrder = 20480;
        return "SupplementEnergyLayer";
    }
    zOrder = 0;
    return "";
}

const HomeIconButton* HomeIconButtons::byTag(int tag) {
    for (const HomeIconButton& button : featureButtons()) {
        if (button.tag == tag) return &button;
    }
    return nullptr;
}
