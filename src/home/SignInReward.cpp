/*
 * Advances the sign-in model by one day and credits that day's row of the award table to the
 * player, then marks gold and silver as updated and notifies MAINUI.
 */
#include "home/SignInReward.h"

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/RewardModels.h"
#include "data/player/Package.h"
#include "data/player/SigninModel.h"
#include "data/player/UserDataModel.h"

const SignInAwardElem* SignInReward::pay(int day) {
    const SignInAwardElem* reward = SignInAwardModel::getInstance()->getData(day);
    if (!reward) return nullptr;
    UserDataModel* player = UserDataModel::getInstance();
    if (reward->GoldNum > 0) {
        player->addCoin(unsigned(reward->GoldNum), COIN_REWARD);
        for (int n = 0; n < SignInAwardElem::kItems; ++n) {
            // An id below 1 marks an unused item slot.
            if (reward->ItemID[n] >= 1) player->getPackage()->addItem(uint32_t(reward->ItemID[n]), uint16_t(reward->ItemNum[n]));
        }
    }
    player->addSilver(unsigned(reward->SilverNum));
    player->setUpdateField(UPDATE_GOLD);
    player->setUpdateField(UPDATE_SILVER);
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::MAINUI);
    return reward;
}

int SignInReward::signNextDay() {
    SigninModel* model = SigninModel::getInstance();
    // With the client day at 29 this fills and returns 30; at 30 it returns -1 and changes
    // nothing.
    if (model->getClientDay() >= kLastDay) return -1;
    const int day = model->getClientDay() + 1;
    model->setClientDay(day);
    pay(day);
    return day;
}
