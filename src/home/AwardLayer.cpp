/*
 * Shows how many stars are missing for the next reward and opens the list of levels to replay on
 * top of the dialog.
 */
#include "home/AwardLayer.h"

#include "app/SoundPlayer.h"
#include "base/PathConfig.h"
#include "data/ChineseTextModel.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/Text.h"
#include "home/TollgateNeedRepeatLayer.h"

void AwardLayer::loadAwardData() {
    StarAwardDialog::loadAwardData();
    if (auto* need = dynamic_cast<engine::ui::Text*>(find("Label_star_need"))) {
        // The star count is made an int before the subtraction, so the result is signed: a target
        // of 30 with 26 stars gives 4.
        const int missing = target_ - int(UserDataModel::getInstance()->getUserData().star);
        need->setString(ChineseTextModel::getInstance()->getVaData(kMissingText, missing));
    }
}

void AwardLayer::onGetButtonClick(engine::Ref* /*sender*/, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "dakaichuangkou.mp3");
    // The list becomes a child of this dialog, which stays open beneath it.
    if (TollgateNeedRepeatLayer* list = TollgateNeedRepeatLayer::create()) addChild(list);
}

void AwardLayer::onCloseButtonClick(engine::Ref* /*sender*/, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    SoundPlayer::getInstance()->playEffectSound(PathConfig::RES_SOUND + "guanbichuangkou.mp3");
    endAction(rootWidget_);
}
