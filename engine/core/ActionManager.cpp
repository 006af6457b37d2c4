/*
 * Steps actions node by node while letting their callbacks add and remove actions. A removal only
 * flags the slot and puts the reference to give back into graveyard_; compactAndRelease later
 * erases what is flagged and then releases, and does nothing while updating_ is set. targets_
 * keeps the step order and may still hold flagged entries, whereas liveEntries_ finds only the
 * current entry of a node. A node can therefore have a flagged entry and a newer live one side by
 * side until the pass ends.
 */
#include "engine/core/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

std::shared_ptr<ActionManager::TargetEntry> ActionManager::findEntry(const Node* target) const {
    const auto found = liveEntries_.find(target);
    return found == liveEntries_.end() ? nullptr : found->second;
}

// The map forgets the entry at once although targets_ keeps it until compact(). An action given to
// the same node later in the pass then opens a new entry at the end of targets_, beyond the count
// the pass took, and waits for the next one.
void ActionManager::markRemoved(TargetEntry& entry) {
    entry.removed = true;
    removedSome_ = true;
    liveEntries_.erase(entry.target);
}

// `paused` matters only when the node gets a new entry; an entry that already exists keeps its own
// state, changed through pauseTarget and resumeTarget.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    auto entry = findEntry(target);
    if (!entry) {
        entry = std::make_shared<TargetEntry>();
        entry->target = target;
        entry->paused = paused;
        if (!paused) {
            target->retain();
            entry->retained = true;
        }
        targets_.push_back(entry);
        liveEntries_.emplace(target, entry);
    }
    action->retain();
    auto slot = std::make_shared<Slot>();
    slot->action = action;
    entry->slots.push_back(slot);
    // Comes last, so that code in startWithTarget that looks up the node's actions already finds
    // this one, with its reference taken.
    action->startWithTarget(target);
}

// The flag is set before stop(), so a stop() that removes the same action again returns at the
// first line and the reference is not queued for release twice.
void ActionManager::removeSlot(TargetEntry& entry, Slot& slot) {
    if (slot.removed) return;
    slot.removed = true;
    removedSome_ = true;
    slot.action->stop();
    graveyard_.push_back(slot.action);
    dropEntryIfEmpty(entry);
}

void ActionManager::dropEntryIfEmpty(TargetEntry& entry) {
    const bool empty = std::all_of(entry.slots.begin(), entry.slots.end(), [](const auto& s) { return s->removed; });
    // stop() may itself remove the node's other actions, in which case the inner call has already
    // dropped the entry. Dropping it again could erase a newer entry of the same node from
    // liveEntries_.
    if (!empty || entry.removed) return;
    markRemoved(entry);
    letGoOfTarget(entry);
}

// The release waits in the graveyard like the actions' own, so that a node leaving the stage
// from inside a callback (its onExit pauses it) outlives the call that removed it.
void ActionManager::letGoOfTarget(TargetEntry& entry) {
    if (!entry.retained) return;
    // Cleared along with the hand-over, so one retain is matched by one release however often the
    // node is paused or dropped.
    entry.retained = false;
    graveyard_.push_back(entry.target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& entry : targets_) {
        if (entry->removed) continue;
        for (auto& slot : entry->slots)
            if (!slot->removed && slot->action == action) {
                removeSlot(*entry, *slot);
                compactAndRelease();
                // Returns straight away because, outside a pass, compactAndRelease has just erased
                // from the lists these loops walk.
                return;
            }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto entry = findEntry(target);
    if (!entry) return;
    for (auto& slot : entry->slots)
        if (!slot->removed && slot->action->getTag() == tag) {
            removeSlot(*entry, *slot);
            break;
        }
    // Runs after the loop, since it may erase from the slots being walked; the local shared
    // pointer keeps the entry itself alive meanwhile.
    compactAndRelease();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    auto entry = findEntry(target);
    if (!entry) return;
    for (auto& slot : entry->slots)
        if (!slot->removed && slot->action->getTag() == tag) removeSlot(*entry, *slot);
    compactAndRelease();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto entry = findEntry(target);
    if (!entry) return;
    for (auto& slot : entry->slots) removeSlot(*entry, *slot);
    compactAndRelease();
}

void ActionManager::forgetTarget(Node* target) {
    auto entry = findEntry(target);
    if (!entry) return;
    assert(!entry->retained && "a target held by the manager is being destroyed");
    for (auto& slot : entry->slots) {
        if (slot->removed) continue;
        slot->removed = true;
        // Whoever else still holds the action must not reach the dying node through it.
        slot->action->setTarget(nullptr);
        graveyard_.push_back(slot->action);
    }
    markRemoved(*entry);
    compactAndRelease();
}

void ActionManager::removeAllActions() {
    // A copy, since stop() may add actions to other nodes and so grow targets_ under the loop. It
    // also keeps the entries alive.
    const auto targets = targets_;
    for (auto& entry : targets)
        for (auto& slot : entry->slots) removeSlot(*entry, *slot);
    compactAndRelease();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto entry = findEntry(target);
    if (!entry) return nullptr;
    for (const auto& slot : entry->slots)
        if (!slot->removed && slot->action->getTag() == tag) return slot->action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto entry = findEntry(target);
    if (!entry) return 0;
    return std::count_if(entry->slots.begin(), entry->slots.end(), [](const auto& s) { return !s->removed; });
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    // Flagged entries are skipped because the count looks up the node, not the entry: a node with
    // a flagged and a newer live entry would be counted twice.
    for (const auto& entry : targets_)
        if (!entry->removed) count += getNumberOfRunningActionsInTarget(entry->target);
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    auto entry = findEntry(target);
    if (!entry) return;
    entry->paused = true;
    letGoOfTarget(*entry);
}

void ActionManager::resumeTarget(Node* target) {
    auto entry = findEntry(target);
    if (!entry) return;
    entry->paused = false;
    // Takes a new reference even if the one dropped by an earlier pause still waits in the
    // graveyard. After a pause and a resume in the same pass the manager holds two for a while,
    // and one once the graveyard is emptied.
    if (!entry->retained) {
        target->retain();
        entry->retained = true;
    }
}

void ActionManager::update(float dt) {
    // Nothing is erased from the lists while the pass runs (compactAndRelease waits for its end),
    // only appended to, so counting at the right moment stands for a copy: nodes given their first
    // action during the pass wait a frame, and a node's actions are counted when its turn comes,
    // since earlier nodes' actions may have added to them. Entries are held by pointer, so
    // indexing again after a callback appended is safe.
    updating_ = true;
    const std::size_t targetCount = targets_.size();
    for (std::size_t t = 0; t < targetCount; ++t) {
        TargetEntry& entry = *targets_[t];
        // If the first of two actions adds a third to its own node, the count stays at 2 and the
        // third waits for the next pass.
        const std::size_t slotCount = entry.slots.size();
        for (std::size_t s = 0; s < slotCount; ++s) {
            // Asked again before each slot, since the step just made may have paused the node or
            // dropped all its actions.
            if (entry.removed || entry.paused) break;
            Slot& slot = *entry.slots[s];
            if (slot.removed) continue;
            slot.action->step(dt);
            // The step may have removed its own action. The pointer is still good then, because
            // the reference waits in the graveyard, but the action must not be removed a second
            // time.
            if (!slot.removed && slot.action->isDone()) removeSlot(entry, slot);
        }
    }
    updating_ = false;
    compactAndRelease();
}

void ActionManager::compactAndRelease() {
    if (updating_) return;
    // Erasing comes before releasing, so that a destructor calling back in meets lists without
    // flagged slots.
    if (removedSome_) {
        removedSome_ = false;
        compact();
    }
    // Releasing may destroy nodes, whose destructors come back here; they find nothing left.
    while (!graveyard_.empty()) {
        std::vector<Ref*> releasing;
        // Releases can push more references into graveyard_, which would upset a loop over it.
        // Each round works on a batch of its own, and the outer loop repeats until no new ones
        // arrive.
        releasing.swap(graveyard_);
        for (Ref* object : releasing) object->release();
    }
}

// Must not run during a pass, whose indices would shift. The survivors keep their relative order,
// and with it the order in which they step.
void ActionManager::compact() {
    for (auto& entry : targets_)
        entry->slots.erase(std::remove_if(entry->slots.begin(), entry->slots.end(),
                                          [](const auto& s) { return s->removed; }),
                           entry->slots.end());
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [](const auto& e) { return e->removed; }),
                   targets_.end());
}

}  // namespace engine
