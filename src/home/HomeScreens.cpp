#include "home/HomeScreens.h"

#include "app/ScreenRegistry.h"
#include "home/BarrierRankLayer.h"
#include "home/BarrierSelectorLayer.h"
#include "home/SignInLayer.h"
#include "home/TaskLayer.h"

void HomeScreens::install() {
    ScreenRegistry* registry = ScreenRegistry::getInstance();
    registry->addWithArgument("BarrierSelectorLayer", [](int level) -> engine::Node* {
        BarrierSelectorLayer* popup = BarrierSelectorLayer::create();
        if (!popup) return nullptr;
        popup->setBarrierId(static_cast<unsigned>(level));
        popup->postLayout();
        return popup;
    });
    // The result screen asks for no rankings: the panel shows what the level's popup fetched,
    // and the player's position in it is redrawn for this level.
    registry->addWithArgument("BarrierRankLayer", [](int level) -> engine::Node* {
        BarrierRankLayer* ranking = BarrierRankLayer::create();
        if (!ranking) return nullptr;
        ranking->setId(level);
        ranking->loadFriendRank(nullptr);
        return ranking;
    });
    registry->add("SignInLayer", [] { return SignInLayer::create(); });
    registry->add("TaskLayer", [] { return TaskLayer::create(); });
}
