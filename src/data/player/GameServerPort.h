#pragma once

#include <functional>

class UserDataModel;

// How the player state reaches the game server. The link lies above the player state, so it
// installs these two functions at start-up; until it does, nothing is sent.
struct GameServerPort {
    // The game-server login, built from the token and nickname the model has just stored.
    std::function<void(const UserDataModel&)> login;
    // The client-data synchronisation of the whole state; `fromLogin` asks for the server's copy.
    std::function<void(const UserDataModel&, int reason, bool fromLogin)> synchronize;
};
