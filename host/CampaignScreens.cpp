#include "CampaignScreens.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Introspection.h"
#include "engine/core/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

namespace CampaignScreens {

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

// The bot looks for the same screens and widgets in every frame, while the scene graph changes in
// few of them: until it changes again (a node added, removed, reordered or renamed anywhere), a
// search from the same root for the same name finds what it found before.
bool unchanged(unsigned long& revision) {
    if (revision == engine::Node::getGraphRevision()) return true;
    revision = engine::Node::getGraphRevision();
    return false;
}

// Every screen the bot has asked for, found again in one walk of the scene once it changed.
class ScreenIndex {
public:
    engine::Node* find(engine::Scene* scene, std::string_view screen) {
        bool stale = !unchanged(revision_) || scene_ != scene;
        std::size_t at = 0;
        while (at < names_.size() && names_[at] != screen) ++at;
        if (at == names_.size()) {
            names_.emplace_back(screen);
            matches_.clear();
            stale = true;
        }
        if (stale) {
            scene_ = scene;
            nodes_.assign(names_.size(), nullptr);
            missing_ = names_.size();
            if (scene) index(scene);
        }
        return nodes_[at];
    }

private:
    // Depth first, the first node of each class name; false once every one is found. The scene
    // holds hundreds of nodes of a few dozen classes, each class naming itself by one text: the
    // names are compared once per text, not once per node.
    bool index(engine::Node* node) {
        const std::size_t match = matchOf(node->typeName());
        if (match < names_.size() && !nodes_[match]) {
            nodes_[match] = node;
            --missing_;
        }
        if (missing_ == 0) return false;
        for (engine::Node* child : node->getChildren())
            if (!index(child)) return false;
        return true;
    }

    // The name's place in names_ (names_.size() for none).
    std::size_t matchOf(const char* typeName) {
        const auto known = matches_.find(typeName);
        if (known != matches_.end()) return known->second;
        std::size_t at = 0;
        while (at < names_.size() && names_[at] != typeName) ++at;
        matches_.emplace(typeName, at);
        return at;
    }

    std::vector<std::string> names_;
    std::unordered_map<const char*, std::size_t> matches_;  // by the class's text
    std::vector<engine::Node*> nodes_;
    std::size_t missing_ = 0;
    const engine::Scene* scene_ = nullptr;
    unsigned long revision_ = 0;
};

// The widgets found under each root since the graph last changed.
class WidgetLookups {
public:
    engine::ui::Widget* find(engine::Node* root, std::string_view name) {
        if (!unchanged(revision_)) found_.clear();
        for (const Found& found : found_)
            if (found.root == root && found.name == name) return found.widget;
        engine::ui::Widget* widget = engine::ui::Helper::seekWidgetByName(root, std::string(name));
        found_.push_back({root, std::string(name), widget});
        return widget;
    }

private:
    struct Found {
        const engine::Node* root;
        std::string name;
        engine::ui::Widget* widget;
    };
    std::vector<Found> found_;
    unsigned long revision_ = 0;
};

ScreenIndex& screens() {
    static ScreenIndex index;
    return index;
}

WidgetLookups& widgets() {
    static WidgetLookups lookups;
    return lookups;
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

engine::Node* findScreen(std::string_view screen) { return screens().find(director()->getRunningScene(), screen); }

engine::ui::Widget* findWidget(engine::Node* screen, std::string_view widget) {
    return screen ? widgets().find(screen, widget) : nullptr;
}

bool isTouchable(const engine::ui::Widget* widget) {
    if (!widget || !engine::introspect::isShown(widget) || !widget->isEnabled()) return false;
    const engine::Vec2 at = centre(widget);
    const engine::Size visible = director()->getVisibleSize();
    return at.x >= 0 && at.y >= 0 && at.x <= visible.width && at.y <= visible.height;
}

void touch(engine::EventTouch::Phase phase, int id, const engine::Vec2& at) {
    director()->getEventDispatcher()->queueTouch(phase, id, at);
}

int nextTouchId() {
    static int id = 1000000;
    return ++id;
}

void tap(const engine::ui::Widget* widget) {
    const engine::Vec2 at = centre(widget);
    const int id = nextTouchId();
    touch(engine::EventTouch::Phase::BEGAN, id, at);
    touch(engine::EventTouch::Phase::ENDED, id, at);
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
