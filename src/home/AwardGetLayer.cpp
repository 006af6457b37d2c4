/*
 * Pays out a star reward that has been reached. init shows the gift for starRank, which must be
 * set before the dialog is created, and onGetButtonClick raises the player's rank, puts the gift
 * into the bag, tells the main screen and plays the animation.
 */
#include "home/AwardGetLayer.h"

#include "app/AnimationManager.h"
#include "app/SoundPlayer.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/PathConfig.h"
#include "base/ToolFunc.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"

// Without a gift at the target (every reward claimed) there is nothing to claim, and the rank
// must not move on for nothing.
bool AwardGetLayer::init() {
    if (!initWith("ui/Award_get.json", starRank)) return false;
    if (getButton_ && !hasGift()) getButton_->setEnabled(false);
    return true;
}

void AwardGetLayer::onGetButtonClick(engine::Ref* /*sender*/, TouchEventType type) {
    if (type != TouchEventType::ENDED || !getButton_ || !getButton_->isEnabled() || !hasGift()) return;
    // The button is switched off before anything is paid out; the isEnabled check above then turns
    // away a second tap, so one dialog gives its gift once.
    getButton_->setBright(false);
    getButton_->setEnabled(false);
    const int itemId = ToolFunc::getIntFromString(gift("GiftID"));
    const int count = ToolFunc::getIntFromString(gift("GiftNum"));
    UserDataModel* player = UserDataModel::getInstance();
    player->setStarRank(unsigned(player->getUserData().starRank + 1));
    player->getPackage()->addItem(uint32_t(itemId), uint16_t(count));
    NotificationCenterExtra::getInstance()->postNotification(this, ObserverName::MAINUI);
    // Stays at the default position if the layout has no gift icon; the animation is played all
    // the same.
    engine::Vec2 from;
    if (engine::ui::Widget* icon = find("Image_gift_icon")) from = icon->getPosition();
    AnimationManager::getInstance()->itemGetCartoon(from, itemId, this, 0);
}

void AwardGetLayer::onCloseButtonClick(engine::Ref* /*sender*/, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "guanbichuangkou.mp3");
    endAction(rootWidget_);
    removeFromParent();
}
