#include "CampaignScreens.h"

#include <cstring>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Introspection.h"
#include "engine/core/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

namespace CampaignScreens {

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

int& touchId() {
    static int id = 1000000;  // apart from the console's and the board bot's touches
    return id;
}

}  // namespace

Failure::Failure(const std::string& screenName, const std::string& widgetName, const std::string& what)
    : std::runtime_error(what), screen(screenName), widget(widgetName) {}

engine::Vec2 centre(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

engine::Node* findFirst(engine::Node* root, const std::function<bool(const engine::Node*)>& match) {
    if (!root) return nullptr;
    if (match(root)) return root;
    for (engine::Node* child : root->getChildren())
        if (engine::Node* found = findFirst(child, match)) return found;
    return nullptr;
}

engine::Node* findScreen(const std::string& screen) {
    return findFirst(director()->getRunningScene(), [&screen](const engine::Node* node) { return screen == node->typeName(); });
}

engine::ui::Widget* findWidget(engine::Node* screen, const std::string& widget) {
    return screen ? engine::ui::Helper::seekWidgetByName(screen, widget) : nullptr;
}

bool isTouchable(const engine::ui::Widget* widget) {
    if (!widget || !engine::introspect::isShown(widget) || !widget->isEnabled()) return false;
    const engine::Vec2 at = centre(widget);
    const engine::Size visible = director()->getVisibleSize();
    return at.x >= 0 && at.y >= 0 && at.x <= visible.width && at.y <= visible.height;
}

void tap(const engine::ui::Widget* widget) {
    const engine::Vec2 at = centre(widget);
    auto* input = director()->getEventDispatcher();
    using Phase = engine::EventTouch::Phase;
    input->queueTouch(Phase::BEGAN, ++touchId(), at);
    input->queueTouch(Phase::ENDED, touchId(), at);
}

std::string describeRunningScene() {
    engine::Scene* scene = director()->getRunningScene();
    if (!scene) return "no scene";
    std::string text = scene->typeName();
    const char* separator = " [";
    for (engine::Node* child : scene->getChildren()) {
        text += separator;
        text += child->typeName();
        separator = ", ";
    }
    if (std::strcmp(separator, ", ") == 0) text += "]";
    return text;
}

}  // namespace CampaignScreens
