/*
 * Gives the player state two free functions that fill a login or synchronisation record from the
 * model they are passed and send it through the shared ClientBase.
 */
#include "net/sync/PlayerLink.h"

#include "data/player/GameServerPort.h"
#include "data/player/UserDataModel.h"
#include "net/link/ClientBase.h"
#include "net/records/Records.h"
#include "net/sync/ClientDataSync.h"

namespace PlayerLink {

namespace {

void sendLogin(const UserDataModel& model) {
    const UserData& data = model.getUserData();
    tagGMPKG_LOGIN_REQ request;
    request.token = data.token;
    request.nickname = data.nick;
    request.avatarId = uint8_t(data.picId);
    // Any id below 2 is sent as a first login: id 1 gives 1, id 2 gives 0.
    request.firstLogin = data.id < 2 ? 1 : 0;
    ClientBase::Instance()->sendMsg(GMPKG_LOGIN_REQ, &request, false);
}

void sendSynchronisation(const UserDataModel& model, int reason, bool fromLogin) {
    const tagGMPKG_CLIENT_DATA_SYNC_REQ record = ClientDataSync::build(model, reason, fromLogin);
    ClientBase::Instance()->sendMsg(GMPKG_CLIENT_DATA_SYNC_REQ, &record, false);
}

}  // namespace

void install() { UserDataModel::getInstance()->setServerPort({sendLogin, sendSynchronisation}); }

}  // namespace PlayerLink
