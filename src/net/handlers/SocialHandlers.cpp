// Handlers of the friend, energy-gift, chest and mail replies. Applying them to the social models
// is not built yet: until then a reply is decoded, validated and left unapplied.

#include "net/records/Handlers.h"

void ProcGMPKG_FRIENDS_OPEN_ACK(tagGMPKG_FRIENDS_OPEN_ACK*) {}
void ProcGMPKG_FRIENDS_FIND_ACK(tagGMPKG_FRIENDS_FIND_ACK*) {}
void ProcGMPKG_FRIENDS_ADD_ACK(tagGMPKG_FRIENDS_ADD_ACK*) {}
void ProcGMPKG_FRIENDS_RAND_FIND_ACK(tagGMPKG_FRIENDS_RAND_FIND_ACK*) {}
void ProcGMPKG_VIGOR_GAIN_ACK(tagGMPKG_VIGOR_GAIN_ACK*) {}
void ProcGMPKG_VIGOR_GAIN_CONFIRM_ACK(tagGMPKG_VIGOR_GAIN_CONFIRM_ACK*) {}
void ProcGMPKG_VIGOR_FEEDBACK_ACK(tagGMPKG_VIGOR_FEEDBACK_ACK*) {}
void ProcGMPKG_VIGOR_GAINROLES_ACK(tagGMPKG_VIGOR_GAINROLES_ACK*) {}
void ProcGMPKG_CHESTS_GIVE_ACK(tagGMPKG_CHESTS_GIVE_ACK*) {}
void ProcGMPKG_CHESTS_OPEN_ACK(tagGMPKG_CHESTS_OPEN_ACK*) {}
void ProcGMPKG_CHESTS_LIST_ACK(tagGMPKG_CHESTS_LIST_ACK*) {}
void ProcGMPKG_MAIL_LIST_NTF(tagGMPKG_MAIL_LIST_NTF*) {}
