// Handlers of the login and client-data synchronisation replies. Applying them to the player's
// state is not built yet: until then a reply is decoded, validated and left unapplied.

#include "net/records/Handlers.h"

void ProcGMPKG_LOGIN_ACK(tagGMPKG_LOGIN_ACK*) {}
void ProcGMPKG_CLIENT_DATA_SYNC_ACK(tagGMPKG_CLIENT_DATA_SYNC_ACK*) {}
