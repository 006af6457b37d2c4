// The kitchen's upgrade tip: paid in silver once both conditions hold, else in gold; the price is
// taken when the server confirms.
#include "features/KitchenLayer.h"

#include <string>

#include "app/MaskLayer.h"
#include "app/ScreenRegistry.h"
#include "data/KitchenModels.h"
#include "data/player/InviteFriends.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "features/BuyItemLayer.h"
#include "features/FeatureWidgets.h"
#include "features/ShopLayer.h"
#include "net/link/ClientBase.h"
#include "net/records/Records.h"

using namespace FeatureWidgets;

namespace {

constexpr int kTipZOrder = 4;
constexpr int kPaidInSilver = 0;
constexpr int kPaidInGold = 1;
// Levelup charges nothing for this value, so a reply with no upgrade click behind it costs the
// player nothing.
constexpr int kNothingPending = -1;
const engine::Color3B kMet(38, 212, 3);
const engine::Color3B kShort(201, 32, 4);

UserDataModel* player() { return UserDataModel::getInstance(); }
const KitchenModel* levels() { return KitchenModel::getInstance(); }

// A label the layout lacks comes in as null and is skipped.
void colour(engine::ui::Widget* label, bool met) {
    if (label) label->setColor(met ? kMet : kShort);
}

// The mask goes up before the request and stays until Levelup takes it down. The request is given
// only the token; how the player pays is kept in lvUpWay_ for the reply.
void sendUpgrade() {
    MaskLayer::attach(MaskLayer::kWaiting);
    tagGMPKG_STEAMCAGE_UPGRADE_REQ request;
    request.token = player()->getUserData().token;
    ClientBase::Instance()->sendMsg(GMPKG_STEAMCAGE_UPGRADE_REQ, &request, false);
}

}  // namespace

void KitchenLayer::onNextLevelClick(engine::Ref*) {
    ShowNextLevel();
    playSound("tongyongquedinganjian.mp3");
}

void KitchenLayer::ShowNextLevel() {
    // An open tip is taken out first, so there is at most one. If the layout then fails to load,
    // nextTip_ is null and no tip is shown.
    if (nextTip_) nextTip_->removeFromParent();
    nextTip_ = engine::ui::LayoutReader::load("ui/kitchen_next_tip.json");
    if (!nextTip_) return;
    root_->addChild(nextTip_, kTipZOrder);
    bindTouchEnded(child(nextTip_, "Button_close"), this, &KitchenLayer::onDismissNextClick);
    bindTouchEnded(child(nextTip_, "Button_buy"), this, &KitchenLayer::onBuyClick);
    bindTouchEnded(child(nextTip_, "Button_invite"), this, &KitchenLayer::onInviteClick);
    bindTouchEnded(child(nextTip_, "Button_slivser"), this, &KitchenLayer::onSlivserLvUpClick);
    bindTouchEnded(child(nextTip_, "Button_coin"), this, &KitchenLayer::onCoinLvUpClick);
    updateUI(nullptr);
}

// The second condition: the reached level at kitchen level 1, the invited friends above it.
void KitchenLayer::updateNextLVUI(engine::Ref*) {
    const int level = kitchenLv_;
    setText(child(nextTip_, "Label_now"), gainsText(level));
    setText(child(nextTip_, "Label_next"), gainsText(level + 1));

    const uint32_t silver = player()->getUserData().silver;
    const int silverPrice = levels()->getConditionsOne(level);
    // Both sides are compared as 64-bit signed values. As an int, silver above 2147483647 would
    // turn negative and a rich player would count as short.
    const bool silverMet = int64_t(silver) >= silverPrice;
    engine::ui::Widget* silverLabel = child(nextTip_, "Label_con1");
    setText(silverLabel, player()->getSilverText() + "/" + std::to_string(silverPrice));
    if (silverMet) setShown(child(nextTip_, "Button_buy"), false);
    colour(silverLabel, silverMet);
    setText(child(nextTip_, "Label_num"), std::to_string(levels()->getCollectNum(level)));
    setText(child(nextTip_, "BitmapLabel_num"), std::to_string(levels()->getNeedGold(level)));

    const int target = levels()->getConditionsTwo(level);
    const bool byProgress = level == 1;
    setShown(child(nextTip_, "Panel_friend"), !byProgress);
    setShown(child(nextTip_, "Panel_mission"), byProgress);
    // At level 1 the check point reached is measured against the target; from level 2 on it is the
    // length of the invited friends list. With 3 friends and a target of 5 the label reads 3/5 in
    // the short colour.
    const int reached = byProgress ? int(player()->getUserData().checkPoint)
                                   : int(player()->getInviteFriends()->getInviteFriendList().size());
    const bool secondMet = reached >= target;
    // The word picks the widgets by name: level 1 fills Label_mission_str and Label_mission_need,
    // the other levels the two friend labels.
    const std::string panel = byProgress ? "mission" : "friend";
    setText(child(nextTip_, "Label_" + panel + "_str"), levels()->getDes(level));
    engine::ui::Widget* need = child(nextTip_, "Label_" + panel + "_need");
    setText(need, std::to_string(reached) + "/" + std::to_string(target));
    colour(need, secondMet);
    if (!byProgress && secondMet) setShown(child(nextTip_, "Button_invite"), false);

    engine::ui::Widget* silverButton = child(nextTip_, "Button_slivser");
    engine::ui::Widget* goldButton = child(nextTip_, "Button_coin");
    // Silver is offered only when both conditions hold, and gold is then switched off, so the two
    // ways are not open together. Otherwise silver is switched off and the gold button keeps the
    // state it had.
    if (silverMet && secondMet) {
        setShown(silverButton, true);
        setActive(silverButton, true);
        setActive(goldButton, false);
    } else {
        setActive(silverButton, false);
    }
    // This comes last because it must win over the branch above, which may just have shown the
    // silver button. With 10 levels in the table, a kitchen at level 10 has nothing left to buy
    // and loses both buttons.
    if (level >= int(levels()->getAllData().size())) {
        setShown(silverButton, false);
        setShown(goldButton, false);
    }
}

void KitchenLayer::onSlivserLvUpClick(engine::Ref*) {
    sendUpgrade();
    lvUpWay_ = kPaidInSilver;
}

void KitchenLayer::onCoinLvUpClick(engine::Ref*) {
    // Gold is checked before the request is sent, because Levelup takes it without another check.
    if (int64_t(player()->getUserData().gold) < levels()->getNeedGold(kitchenLv_)) {
        BuyItemLayer::showLackCoin();
        return;
    }
    sendUpgrade();
    lvUpWay_ = kPaidInGold;
}

// The charge is the price of the level before the upgrade; silver never goes below 0.
void KitchenLayer::Levelup(engine::Ref*) {
    updateUI(nullptr);
    MaskLayer::detach();
    // The new level is known only after the list is asked for again at the end, so the price is
    // looked up before that.
    const int level = kitchenLv_;
    if (lvUpWay_ == kPaidInSilver) {
        const unsigned price = unsigned(levels()->getConditionsOne(level));
        // The amount is a negative number written as unsigned: a price of 500 becomes 4294966796,
        // and adding that to 2000 in 32 bits gives 1500. With less silver than the price the sum
        // would wrap to a huge balance, hence the test.
        if (player()->getUserData().silver >= price) player()->addSilver(0u - price);
    } else if (lvUpWay_ == kPaidInGold) {
        player()->addCoin(0u - unsigned(levels()->getNeedGold(level)), kUpgradeReason);
    }
    playSound("shengjiqianghua.mp3");
    // The choice is used up, so a further reply cannot charge for the same click again.
    lvUpWay_ = kNothingPending;
    sendMsgUpdataUI();
}

void KitchenLayer::onBuyClick(engine::Ref*) {
    playSound("tongyongquedinganjian.mp3");
    if (ShopLayer* shop = ShopLayer::create()) {
        shop->testUpdatePageButton(1, false);
        addChild(shop);
    }
}

void KitchenLayer::onInviteClick(engine::Ref*) {
    playSound("tongyongquedinganjian.mp3");
    if (engine::Node* invitations = ScreenRegistry::getInstance()->create("InviteFriendsLayer")) addChild(invitations);
}

void KitchenLayer::onDismissNextClick(engine::Ref*) {
    playSound("guanbichuangkou.mp3");
    if (nextTip_) nextTip_->removeFromParent();
    // ShowNextLevel and this method test the pointer before using it, so it must not outlive the
    // removed tip.
    nextTip_ = nullptr;
}
