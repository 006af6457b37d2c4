/*
 * Keeps the scene tree and ties each node to the scheduler, action manager and event dispatcher,
 * which it reaches through the director. A parent holds one reference on each child, and children_
 * stays sorted by z order, then by arrival. Adding to a running parent enters the child at once;
 * removal runs exit, optional cleanup, then release. Work scheduled off stage starts paused and
 * resumes in onEnter(). Transforms are built on demand by walking up the parents, so no stored
 * matrix needs refreshing.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace engine {

namespace {
unsigned long g_nextArrival = 0;
// Raised by insertChild(), detachChild(), reorderChild() and a real change in setName(), so that
// an order cached under an older number can be recognised as stale.
unsigned long g_graphRevision = 0;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actions() { return Director::getInstance()->getActionManager(); }

// Holds references on a snapshot of children, so that a callback removing siblings is harmless.
class ChildSnapshot {
public:
    explicit ChildSnapshot(const std::vector<Node*>& children) : nodes_(children) {
        for (Node* n : nodes_) n->retain();
    }
    ~ChildSnapshot() {
        for (Node* n : nodes_) n->release();
    }
    const std::vector<Node*>& nodes() const { return nodes_; }

private:
    std::vector<Node*> nodes_;
};
}  // namespace

Node::~Node() {
    // Children are detached without onExit: a node is only destroyed after it left the stage.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (Director::hasInstance()) {
        actions()->forgetTarget(this);
        scheduler()->unscheduleAllForTarget(this);
        Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    if (userObject_) userObject_->release();
}

std::string Node::describe() const {
    // snprintf cuts longer text at 255 characters and still terminates it, so a very long name
    // loses the fields behind it.
    char line[256];
    std::snprintf(line, sizeof line, "%s tag=%d name=\"%s\" pos=(%.1f,%.1f) size=(%.1f,%.1f) z=%d%s", typeName(),
                  tag_, name_.c_str(), position_.x, position_.y, contentSize_.width, contentSize_.height,
                  localZOrder_, visible_ ? "" : " hidden");
    return line;
}

// --- hierarchy

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

// The child is read here before the main overload can reject null, hence the check.
void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Tested before the tag is written, so a refused child keeps its old one; a child must leave
    // its parent before it can join another.
    if (!child || child->parent_ || child == this) return;
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child || child->parent_ || child == this) return;
    child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = ++g_nextArrival;
    // The newcomer has the highest arrival number, so it lands behind its equals: inserting z 0
    // into -1, 0, 0, 2 puts it at index 3.
    auto at = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
        return a->localZOrder_ < b->localZOrder_ ||
               (a->localZOrder_ == b->localZOrder_ && a->orderOfArrival_ < b->orderOfArrival_);
    });
    children_.insert(at, child);
    ++g_graphRevision;
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    // The child is already gone from the list if its own onExit() or cleanup() asks for removal
    // again; stopping here prevents a second release.
    if (it == children_.end()) return;
    children_.erase(it);
    ++g_graphRevision;
    // parent_ is still set during exit and cleanup, so those callbacks can reach the parent;
    // release comes last because it may destroy the child.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeChildByName(const std::string& name, bool cleanup) { removeChild(getChildByName(name), cleanup); }

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

// Looks at the list afresh on each turn, so siblings removed by exit callbacks do not upset the
// loop.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

// The node may be destroyed on return unless someone else holds a reference. Passing false keeps
// its actions, timers and listeners, paused, for a later addChild().
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    children_.erase(it);
    child->localZOrder_ = localZOrder;
    // A fresh arrival number moves the child behind its equals even when z is unchanged:
    // reordering A in A, B, C gives B, C, A. The child neither exits nor enters.
    child->orderOfArrival_ = ++g_nextArrival;
    auto at = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
        return a->localZOrder_ < b->localZOrder_ ||
               (a->localZOrder_ == b->localZOrder_ && a->orderOfArrival_ < b->orderOfArrival_);
    });
    children_.insert(at, child);
    ++g_graphRevision;
}

void Node::setName(const std::string& name) {
    if (name == name_) return;
    name_ = name;
    ++g_graphRevision;
}

void Node::setLocalZOrder(int z) {
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZOrder_ = z;
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setUserObject(Ref* object) {
    // Retained first, so that setting the same object again cannot destroy it in between.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

// --- life cycle

void Node::onEnter() {
    // Set before the loop, so a child added by a callback is entered by insertChild(). The checks
    // in the loop skip a child that was removed meanwhile, or removed and added again and so
    // already running.
    running_ = true;
    resume();
    ChildSnapshot snapshot(children_);
    for (Node* child : snapshot.nodes())
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added meanwhile is not entered.
    running_ = false;
    ChildSnapshot snapshot(children_);
    for (Node* child : snapshot.nodes())
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    ChildSnapshot snapshot(children_);
    for (Node* child : snapshot.nodes()) child->cleanup();
}

void Node::pause() {
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
    Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
    Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- scheduling

void Node::update(float) {}

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback holds a bare pointer to this node, so it must not outlive it; the destructor
    // unschedules everything for this target.
    scheduler()->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::schedule(Scheduler::Callback callback, float interval, const std::string& key) {
    scheduler()->schedule(std::move(callback), this, interval, !running_, key);
}

void Node::schedule(Scheduler::Callback callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    scheduler()->schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key) {
    // Zero repeats and a zero interval leave the delay as the only timing.
    scheduler()->schedule(std::move(callback), this, 0.f, 0, delay, !running_, key);
}

void Node::schedule(SEL_SCHEDULE selector, float interval) {
    scheduler()->schedule(selector, this, interval, !running_);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    scheduler()->schedule(selector, this, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    scheduler()->schedule(selector, this, 0.f, 0, delay, !running_);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

void Node::unschedule(SEL_SCHEDULE selector) { scheduler()->unschedule(selector, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

bool Node::isScheduled(SEL_SCHEDULE selector) const { return scheduler()->isScheduled(selector, this); }

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

// --- actions

Action* Node::runAction(Action* action) {
    actions()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actions()->removeAction(action); }

void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { actions()->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const { return actions()->getNumberOfRunningActionsInTarget(this); }

// --- space conversion

AffineTransform Node::getNodeToParentTransform() const {
    // Positive degrees turn clockwise with y up: at 90 the point (1, 0) goes to (0, -1).
    const float radians = rotation_ * 3.14159265358979323846f / 180.f;
    const float c = std::cos(radians), s = std::sin(radians);
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    const Vec2 anchor = getAnchorPointInPoints();
    // Shifts so that the anchor lands on position_: size 100x50, anchor (0.5, 0.5), scale 2, no
    // rotation and position (200, 100) give tx = 200 - 100 = 100 and ty = 100 - 50 = 50.
    t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent's transform goes on the left, so it acts after those of the nodes below it.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

// If a zero scale on the way up makes the transform singular, inverse() gives the identity and
// points pass through unchanged.
AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// Lies in the parent's space and covers only the node's own content size, not its children.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

unsigned long Node::getGraphRevision() { return g_graphRevision; }

void Node::visitInDrawOrder(const std::function<void(Node*)>& visitor) {
    // Relies on the sorted list: with children at -1, 0 and 3 the order is -1, this node, 0, 3.
    // The visitor must not alter child lists, since they are walked in place.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visitInDrawOrder(visitor);
    visitor(this);
    for (; i < children_.size(); ++i) children_[i]->visitInDrawOrder(visitor);
}

}  // namespace engine
