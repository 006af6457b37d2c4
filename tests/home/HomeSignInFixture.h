#pragma once

#include <string>
#include <vector>

#include "HomeFixture.h"
#include "StandInScreen.h"

class SignInLayer;

// The home fixture with the sign-in board at hand and the other areas' screens it opens
// registered as stand-ins: the gift bag (its ids in `giftBags_`) and the missing-gold prompt.
class HomeSignInFixture : public HomeFixture {
protected:
    void SetUp() override;

    // The sign-in model as a state reply would leave it.
    static void state(int serverDay, int clientDay, int allow, int supplements = 0, int countdown = 0);
    SignInLayer* openBoard();
    static SignInLayer* board();
    // A widget of the open board by name.
    static engine::ui::Widget* part(const char* name);
    static std::string label(const char* name);
    static std::size_t standIns() { return nodesOfType("StandInScreen").size(); }

    std::vector<int> giftBags_;
};
