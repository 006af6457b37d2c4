/*
 * Both searches share one recursive walk and differ only in the test applied to each widget.
 */
#include "engine/ui/Helper.h"

namespace engine::ui {

namespace {
template <class Match>
Widget* seek(Node* node, const Match& match) {
    if (!node) return nullptr;
    // A node that is not a widget cannot match, but its children are still searched, so widgets
    // below plain nodes are found.
    if (auto* widget = dynamic_cast<Widget*>(node); widget && match(widget)) return widget;
    for (Node* child : node->getChildren())
        if (Widget* found = seek(child, match)) return found;
    return nullptr;
}
}  // namespace

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
    return seek(root, [&](const Widget* w) { return w->getName() == name; });
}

Widget* Helper::seekWidgetByTag(Node* root, int tag) {
    return seek(root, [tag](const Widget* w) { return w->getTag() == tag; });
}

}  // namespace engine::ui
