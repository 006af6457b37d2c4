/*
 * Holds the two tables that describe the top bar's buttons and finds a row by its tag. Feature
 * buttons and counters are kept apart, so a tag has to be looked up in the table of its own kind.
 * The rows are built once and handed out by reference or pointer.
 */
#include "home/HomeIconButtons.h"

#include "home/MainLayer.h"

const std::vector<HomeIconButton>& HomeIconButtons::featureButtons() {
    // Built on the first call and const from then on, so a pointer from byTag stays valid until
    // the program ends.
    static const std::vector<HomeIconButton> buttons = {
        {"Button_shop", 8192, "ShopLayer", 9217, false, nullptr},
        {"Button_packet", 8193, "PackageLayer", 9216, true, nullptr},
        {"Button_friend", 8194, "MyFriendsLayer", 9984, false, nullptr},
        {"Button_setting", 8196, "SettingLayer", 9472, false, nullptr},
        {"Button_signin", kSignInTag, "SignInLayer", 10240, false, nullptr},
        {"Button_invite", 8198, "InviteFriendsLayer", 10496, false, nullptr},
        {"Button_xingxingjiangli", kStarAwardTag, "", 12288, false, &MainLayer::showAwardLayer},
        {"button_email", kMailTag, "FriendEmailLayer", 20512, false, &MainLayer::showMailLayer},
        {"Button_kitchen", kKitchenTag, "KitchenLayer", 24576, false, nullptr},
        {"Button_35", kRecipeTag, "RecipeLayer", 32818, false, &MainLayer::showRecipeLayer},
        {"Button_task", 8240, "TaskLayer", 20528, false, nullptr},
    };
    return buttons;
}

const std::vector<HomeCounterButton>& HomeIconButtons::counterButtons() {
    static const std::vector<HomeCounterButton> buttons = {
        {"Button_yinbi", kSilverTag, "", 0, {"BitmapLabel_Num2", "ProgressBar_58"}},
        {"Button_jinbi", kGoldTag, "DepositLayer", 9728, {"BitmapLabel_Num1", "ProgressBar_54"}},
        {"Button_xingxing", kStarTag, "", 0, {"BitmapLabel_xingxing_zuo", "BitmapLabel_xingxing_you", "ProgressBar_59"}},
        {"Button_huoli", kEnergyTag, "SupplementEnergyLayer", 20480,
         {"BitmapLabel_jingli_zuo", "BitmapLabel_jingli_you", "ProgressBar_56"}},
    };
    return buttons;
}

// A null result means the tag is not a counter: 8243 finds the gold row, while 8197, the sign-in
// button, finds nothing here. Callers must test for it.
const HomeCounterButton* HomeIconButtons::counterByTag(int tag) {
    for (const HomeCounterButton& button : counterButtons()) {
        if (button.tag == tag) return &button;
    }
    return nullptr;
}

const HomeIconButton* HomeIconButtons::byTag(int tag) {
    for (const HomeIconButton& button : featureButtons()) {
        if (button.tag == tag) return &button;
    }
    return nullptr;
}
