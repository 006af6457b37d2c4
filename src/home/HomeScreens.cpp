#include "home/HomeScreens.h"

#include "app/ScreenRegistry.h"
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
    registry->add("SignInLayer", [] { return SignInLayer::create(); });
    registry->add("TaskLayer", [] { return TaskLayer::create(); });
}
