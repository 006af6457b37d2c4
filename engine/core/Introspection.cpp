/*
 * Answers questions about a node tree by walking its child lists or parent links, changing nothing
 * in it. Returned nodes are borrowed: no reference is taken for the caller.
 */
#include "engine/core/Introspection.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine::introspect {

namespace {
// Tests a node before its children, so a match nearer the root hides deeper ones on the same
// branch.
template <class Match>
Node* findFirst(Node* root, const Match& match) {
    if (!root) return nullptr;
    if (match(root)) return root;
    for (Node* child : root->getChildren())
        if (Node* found = findFirst(child, match)) return found;
    return nullptr;
}

void dump(const Node* node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += node->describe();
    out += '\n';
    for (const Node* child : node->getChildren()) dump(child, depth + 1, out);
}
}  // namespace

Node* findByName(Node* root, const std::string& name) {
    return findFirst(root, [&](const Node* n) { return n->getName() == name; });
}

Node* findByTag(Node* root, int tag) {
    return findFirst(root, [&](const Node* n) { return n->getTag() == tag; });
}

Node* findInRunningScene(const std::string& name) {
    return findByName(Director::getInstance()->getRunningScene(), name);
}

Vec2 worldPosition(const Node* node) {
    // The anchor in points is already in node space, the form convertToWorldSpace() takes; a null
    // node gives (0, 0).
    return node ? node->convertToWorldSpace(node->getAnchorPointInPoints()) : Vec2();
}

bool isShown(const Node* node) {
    if (!node || !node->isRunning()) return false;
    // One hidden ancestor is enough to hide the node, even though its own flag stays true.
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

std::string dumpTree(const Node* root) {
    std::string out;
    if (root) dump(root, 0, out);
    return out;
}

}  // namespace engine::introspect
