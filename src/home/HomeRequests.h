#pragma once

#include "data/player/UserDataModel.h"
#include "net/link/ClientBase.h"
#include "net/records/Records.h"

// A request that carries only the login token.
template <class Record>
void sendTokenOnly(MsgID id) {
    Record request;
    request.token = UserDataModel::getInstance()->getUserData().token;
    ClientBase::Instance()->sendMsg(id, &request, false);
}
