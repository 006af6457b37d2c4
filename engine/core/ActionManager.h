#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;
class Ref;

// Runs the actions of every node, targets in the order their first action arrived, actions of a
// target in the order they were added. A pass reads the list of nodes when it begins and a node's
// actions when its turn comes: an action given during the pass to a node that already has actions
// and whose turn is still to come steps in that pass; any other waits for the next. The manager holds a reference on each action it runs, and
// on a target only while that target's actions are not paused, that is while the node is on the
// running stage: like timers and listeners, actions wait for a node to run without keeping it
// alive. A node that was never added, or that left the stage without cleanup, is freed as soon
// as nobody else holds it (a leaving node's reference is let go by the next action pass or
// removal at the latest), and its destructor drops its actions. Stopping actions or removing nodes
// from inside an action's own callback is safe: releases are deferred until the pass ends.
class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    // For a node being destroyed: drops its actions without stopping them, since stop() may reach
    // into the half-destroyed node. Only a target the manager holds no reference on can get here.
    void forgetTarget(Node* target);

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Slot {
        Action* action = nullptr;
        bool removed = false;
    };
    struct TargetEntry {
        Node* target = nullptr;
        std::vector<std::shared_ptr<Slot>> slots;
        bool paused = false;
        bool removed = false;
        bool retained = false;  // the manager's reference on the target, held while not paused
    };

    std::shared_ptr<TargetEntry> findEntry(const Node* target) const;
    void removeSlot(TargetEntry& entry, Slot& slot);
    void dropEntryIfEmpty(TargetEntry& entry);
    void letGoOfTarget(TargetEntry& entry);
    void compactAndRelease();
    void compact();

    void markRemoved(TargetEntry& entry);

    std::vector<std::shared_ptr<TargetEntry>> targets_;
    // The entry of each target that is not removed: a node runs, pauses and stops its actions
    // often, among hundreds of targets.
    std::unordered_map<const Node*, std::shared_ptr<TargetEntry>> liveEntries_;
    std::vector<Ref*> graveyard_;  // released when no pass is running
    bool removedSome_ = false;     // a slot or an entry waits to be erased
    bool updating_ = false;
};

}  // namespace engine
