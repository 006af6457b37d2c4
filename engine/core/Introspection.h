#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace engine {

class Node;

// Looking into the scene graph from tests and the host's --dump.
namespace introspect {

// Depth-first, in child order; the root itself counts. Null when nothing matches.
Node* findByName(Node* root, const std::string& name);
Node* findByTag(Node* root, int tag);
// The running scene is the root.
Node* findInRunningScene(const std::string& name);
// Where the node's anchor point lies in world (design) space.
Vec2 worldPosition(const Node* node);
// Visible on the stage: running, and the node and all its ancestors visible.
bool isShown(const Node* node);
// One line per node, indented by depth, in child order.
std::string dumpTree(const Node* root);

}  // namespace introspect
}  // namespace engine
