/*
 * Limits the price to between zero and the gold held, then books it as a wrapped negative.
 */
#include "home/GoldCharge.h"

#include <algorithm>

#include "data/player/UserDataModel.h"

void chargeGold(int price, int reason) {
    UserDataModel* player = UserDataModel::getInstance();
    const unsigned charge = std::min(unsigned(std::max(price, 0)), player->getUserData().gold);
    player->addCoin(0u - charge, reason);
}
