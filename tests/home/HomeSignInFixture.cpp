#include "HomeSignInFixture.h"

#include "app/ScreenRegistry.h"
#include "data/player/SigninModel.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "home/SignInLayer.h"

void HomeSignInFixture::SetUp() {
    HomeFixture::SetUp();
    ScreenRegistry* registry = ScreenRegistry::getInstance();
    registry->addWithArgument("GiftBagLayer", [this](int id) -> engine::Node* {
        // Records the day each gift bag was opened for. The lambda holds this, so it may run only
        // while the fixture lives.
        giftBags_.push_back(id);
        return StandInScreen::create();
    });
    registry->add("BuyItemLayer.lackCoin", [] { return StandInScreen::create(); });
}

void HomeSignInFixture::state(int serverDay, int clientDay, int allow, int supplements, int countdown) {
    SigninModel* model = SigninModel::getInstance();
    model->setServerDay(serverDay);
    model->setClientDay(clientDay);
    model->setAllowSignin(allow);
    model->setTodaySigninSupplementCount(supplements);
    model->setGiftBagBuyCountdown(countdown);
}

SignInLayer* HomeSignInFixture::openBoard() {
    SignInLayer* opened = SignInLayer::create();
    scene()->addChild(opened, 10240);
    step();
    return opened;
}

SignInLayer* HomeSignInFixture::board() {
    const std::vector<engine::Node*> boards = nodesOfType("SignInLayer");
    // With several boards in the scene, the last one found is used.
    return boards.empty() ? nullptr : static_cast<SignInLayer*>(boards.back());
}

engine::ui::Widget* HomeSignInFixture::part(const char* name) {
    return board() ? engine::ui::Helper::seekWidgetByName(board()->getRoot(), name) : nullptr;
}

std::string HomeSignInFixture::label(const char* name) {
    engine::ui::Widget* found = part(name);
    if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(found)) return bitmap->getString();
    if (auto* text = dynamic_cast<engine::ui::Text*>(found)) return text->getString();
    // A missing or unsuitable widget gives this text, so a comparison fails with a readable value
    // instead of a crash.
    return "<none>";
}
