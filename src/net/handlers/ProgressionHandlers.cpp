// Handlers of the task, ranking, sign-in and kitchen replies. Applying them to the models is not
// built yet: until then a reply is decoded, validated and left unapplied.

#include "net/records/Handlers.h"

void ProcGMPKG_TASK_LIST_ACK(tagGMPKG_TASK_LIST_ACK*) {}
void ProcGMPKG_TASK_RESTART_ACK(tagGMPKG_TASK_RESTART_ACK*) {}
void ProcGMPKG_FRIEND_RANK_ACK(tagGMPKG_FRIEND_RANK_ACK*) {}
void ProcGMPKG_SIGNIN_INIT_ACK(tagGMPKG_SIGNIN_INIT_ACK*) {}
void ProcGMPKG_SIGNIN_ACK(tagGMPKG_SIGNIN_ACK*) {}
void ProcGMPKG_SIGNIN_SUPPLEMENT_ACK(tagGMPKG_SIGNIN_SUPPLEMENT_ACK*) {}
void ProcGMPKG_SIGNIN_GIFT_BAG_BUY_ACK(tagGMPKG_SIGNIN_GIFT_BAG_BUY_ACK*) {}
void ProcGMPKG_STEAMCAGE_UPGRADE_ACK(tagGMPKG_STEAMCAGE_UPGRADE_ACK*) {}
void ProcGMPKG_FOOD_LIST_ACK(tagGMPKG_FOOD_LIST_ACK*) {}
void ProcGMPKG_FOOD_REMAKE_ACK(tagGMPKG_FOOD_REMAKE_ACK*) {}
void ProcGMPKG_FOOD_EATE_ACK(tagGMPKG_FOOD_EATE_ACK*) {}
void ProcGMPKG_FOOD_ACC_ACK(tagGMPKG_FOOD_ACC_ACK*) {}
