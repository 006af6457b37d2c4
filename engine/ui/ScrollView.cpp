/*
 * Moves an inner container behind a clipped view and reports what happens to it. Drags, jumps and
 * timed scrolls all end in moveInnerContainer, which sets the position and sends the scroll
 * events, while resizing and cloning set the position directly and stay silent. A press stops a
 * running timed scroll, moves drag within the bounce limits, and a release springs back through
 * startAutoScroll if an edge was passed. update then advances that scroll frame by frame. Nearly
 * everything here uses inner_, so init must have succeeded first.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

ScrollView::~ScrollView() {
    // Gives up the hold taken in init; inner_ is still null if init failed before creating it.
    if (inner_) inner_->release();
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    inner_ = Layout::create();
    if (!inner_) return false;
    inner_->retain();
    inner_->setName("__inner_container");
    // The base version is named on purpose: this class's own addChild would try to put the
    // container into itself.
    Layout::addChild(inner_, 0, Node::INVALID_TAG);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

// --- children

void ScrollView::addChild(Node* child) { inner_->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { inner_->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) { inner_->addChild(child, localZOrder, tag); }
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}
void ScrollView::removeChild(Node* child, bool cleanup) { inner_->removeChild(child, cleanup); }
// Empties the inner container; the container itself stays attached to the view.
void ScrollView::removeAllChildren() { inner_->removeAllChildren(); }
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { inner_->removeAllChildrenWithCleanup(cleanup); }
void ScrollView::removeChildByTag(int tag, bool cleanup) { inner_->removeChildByTag(tag, cleanup); }
void ScrollView::removeChildByName(const std::string& name, bool cleanup) { inner_->removeChildByName(name, cleanup); }
const std::vector<Node*>& ScrollView::getChildren() const { return inner_->getChildren(); }
std::size_t ScrollView::getChildrenCount() const { return inner_->getChildrenCount(); }
Node* ScrollView::getChildByTag(int tag) const { return inner_->getChildByTag(tag); }
Node* ScrollView::getChildByName(const std::string& name) const { return inner_->getChildByName(name); }

// --- geometry

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // Before init has created the container, only the view itself takes the size. Afterwards the
    // container is refitted, because it may now be smaller than the view or lie outside the new
    // edges.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = Layout::getContentSize();
    const Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    // The top edge is taken before the resize and restored after it. With a view 100 high, a
    // container growing from 100 to 300 at y = 0 has its top at 100 and so moves to y = -200.
    const float top = inner_->getPositionY() + inner_->getContentSize().height;
    inner_->setContentSize(fitted);
    // clampInside reads the container's new size, so this has to follow setContentSize.
    inner_->setPosition(clampInside(Vec2(inner_->getPositionX(), top - fitted.height)));
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) { moveInnerContainer(clampToLimits(position)); }

const Vec2& ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

float ScrollView::topY() const { return Layout::getContentSize().height - inner_->getContentSize().height; }

float ScrollView::rightX() const { return Layout::getContentSize().width - inner_->getContentSize().width; }

Vec2 ScrollView::clampInside(const Vec2& p) const {
    // The lower bound is capped at 0 because std::clamp needs its bounds in order; a container
    // smaller than the view is held at 0.
    return Vec2(std::clamp(p.x, std::min(rightX(), 0.f), 0.f), std::clamp(p.y, std::min(topY(), 0.f), 0.f));
}

Vec2 ScrollView::clampToLimits(const Vec2& p) const {
    const Vec2& now = inner_->getPosition();
    const Size& view = Layout::getContentSize();
    const float leading = bounce_ ? leadingRatio_ : 0.f;
    const float trailing = bounce_ ? trailingRatio_ : 0.f;
    // An axis that does not scroll keeps its present position, whatever was asked for.
    Vec2 out = now;
    if (scrollsHorizontally())
        out.x = std::clamp(p.x, std::min(rightX(), 0.f) - trailing * view.width, leading * view.width);
    // Pulling past the top lowers y, so the leading ratio extends the lower bound here but the
    // upper one for x. With a view 200 high, a container 500 high and both ratios 0.5, y may run
    // from -400 to 100.
    if (scrollsVertically())
        out.y = std::clamp(p.y, std::min(topY(), 0.f) - leading * view.height, trailing * view.height);
    return out;
}

Vec2 ScrollView::flatten(const Vec2& delta) const {
    return Vec2(scrollsHorizontally() ? delta.x : 0.f, scrollsVertically() ? delta.y : 0.f);
}

void ScrollView::setBounceBoundaryRatios(float leading, float trailing) {
    // Negative ratios count as 0; otherwise the limits could fall inside the edges or even cross.
    leadingRatio_ = std::max(leading, 0.f);
    trailingRatio_ = std::max(trailing, 0.f);
}

// --- moving

void ScrollView::moveInnerContainer(const Vec2& position) {
    // A copy of the old position, needed for the arrival checks once the container has moved.
    const Vec2 from = inner_->getPosition();
    if (position == from) return;
    inner_->setPosition(position);
    retain();  // a listener may remove the view
    report(EventType::SCROLLING);
    reportArrivals(from, position);
    release();
}

void ScrollView::reportArrivals(const Vec2& from, const Vec2& to) {
    if (scrollsVertically()) {
        // Only the move that crosses the edge counts. With topY() at -300, going from -250 to -320
        // reports the top, but going on to -350 does not report it again.
        if (from.y > topY() && to.y <= topY()) report(EventType::SCROLL_TO_TOP);
        if (from.y < 0 && to.y >= 0) report(EventType::SCROLL_TO_BOTTOM);
    }
    if (scrollsHorizontally()) {
        if (from.x < 0 && to.x >= 0) report(EventType::SCROLL_TO_LEFT);
        if (from.x > rightX() && to.x <= rightX()) report(EventType::SCROLL_TO_RIGHT);
    }
}

void ScrollView::report(EventType type) {
    if (!callback_) return;
    // The copy keeps the running function alive if the listener installs another one.
    auto callback = callback_;
    callback(this, type);
}

void ScrollView::jumpToTop() { jumpToPercentVertical(0); }
void ScrollView::jumpToBottom() { jumpToPercentVertical(100); }
void ScrollView::jumpToLeft() { jumpToPercentHorizontal(0); }
void ScrollView::jumpToRight() { jumpToPercentHorizontal(100); }

// A time of 0 makes startAutoScroll move at once, so no AUTOSCROLL_ENDED follows a jump.
void ScrollView::jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0, false); }

void ScrollView::jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0, false); }

void ScrollView::scrollToTop(float time, bool attenuated) { scrollToPercentVertical(0, time, attenuated); }
void ScrollView::scrollToBottom(float time, bool attenuated) { scrollToPercentVertical(100, time, attenuated); }
void ScrollView::scrollToLeft(float time, bool attenuated) { scrollToPercentHorizontal(0, time, attenuated); }
void ScrollView::scrollToRight(float time, bool attenuated) { scrollToPercentHorizontal(100, time, attenuated); }

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    const float p = std::clamp(percent, 0.f, 100.f) / 100.f;
    // Percent 0 is the lowest y and 100 is y = 0: with topY() at -300, 25 percent gives -225. The
    // horizontal version needs no inversion, since its left edge is already at 0.
    startAutoScroll(clampInside(Vec2(inner_->getPositionX(), std::min(topY(), 0.f) * (1 - p))), time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    const float p = std::clamp(percent, 0.f, 100.f) / 100.f;
    startAutoScroll(clampInside(Vec2(std::min(rightX(), 0.f) * p, inner_->getPositionY())), time, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& target, float time, bool attenuated) {
    // A scroll already running is dropped where it stands, without AUTOSCROLL_ENDED.
    stopAutoScroll();
    // Handling this case here also keeps update from dividing by a zero duration.
    if (time <= 0) {
        moveInnerContainer(target);
        return;
    }
    autoScrolling_ = true;
    autoStart_ = inner_->getPosition();
    autoTarget_ = target;
    autoDuration_ = time;
    autoElapsed_ = 0;
    autoAttenuated_ = attenuated;
    scheduleUpdate();
}

void ScrollView::stopAutoScroll() {
    if (!autoScrolling_) return;
    autoScrolling_ = false;
    unscheduleUpdate();
}

void ScrollView::update(float dt) {
    if (!autoScrolling_) return;
    autoElapsed_ += dt;
    const float t = std::min(autoElapsed_ / autoDuration_, 1.f);
    // The cubic curve covers most of the way early: at half the time, 1 - 0.5^3 = 0.875 of the
    // distance is done.
    const float eased = autoAttenuated_ ? 1 - std::pow(1 - t, 3.f) : t;
    const bool done = t >= 1.f;
    retain();
    // The last step uses the target itself, so rounding cannot leave the container slightly off.
    moveInnerContainer(done ? autoTarget_ : autoStart_ + (autoTarget_ - autoStart_) * eased);
    // A listener called during the move may have stopped the scroll, and then no end is reported.
    if (done && autoScrolling_) {
        // Stopped before reporting, so that a scroll started by the listener is not cut off here.
        stopAutoScroll();
        report(EventType::AUTOSCROLL_ENDED);
        onAutoScrollEnded();
    }
    release();
}

// --- touches

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    const bool claimed = Layout::onTouchBegan(touch, event);
    // An unclaimed touch must not stop a running scroll.
    if (claimed) handlePressLogic(touch);
    return claimed;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleReleaseLogic(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    handleReleaseLogic(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    switch (event) {
        case TouchEventType::BEGAN: handlePressLogic(touch); break;
        case TouchEventType::MOVED:
            // The distance is measured from where the touch began, so up to and including 5 units
            // the child keeps its highlight and the container stays put.
            if ((sender->getTouchBeganPosition() - touch->getLocation()).length() > kChildFocusCancelOffset) {
                sender->setHighlighted(false);
                handleMoveLogic(touch);
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED: handleReleaseLogic(touch); break;
    }
}

void ScrollView::handlePressLogic(Touch*) { stopAutoScroll(); }

void ScrollView::handleMoveLogic(Touch* touch) {
    moveInnerContainer(clampToLimits(inner_->getPosition() + flatten(touch->getDelta())));
}

// Also needed after a press without a drag, which may have stopped a spring-back halfway.
void ScrollView::handleReleaseLogic(Touch*) { bounceBackIfNeeded(); }

void ScrollView::bounceBackIfNeeded() {
    const Vec2 now = inner_->getPosition();
    const Vec2 target = clampInside(now);
    if (target == now) return;
    retain();
    // With topY() at -300, a container released at y = -340 has -300 as its target and reports
    // BOUNCE_TOP. A release beyond a corner reports one event for each axis, before the
    // spring-back starts.
    if (now.y < target.y) report(EventType::BOUNCE_TOP);
    if (now.y > target.y) report(EventType::BOUNCE_BOTTOM);
    if (now.x > target.x) report(EventType::BOUNCE_LEFT);
    if (now.x < target.x) report(EventType::BOUNCE_RIGHT);
    startAutoScroll(target, kBounceBackDuration, true);
    release();
}

// --- cloning

void ScrollView::copySpecialProperties(const Widget* model) {
    Layout::copySpecialProperties(model);
    const auto* view = static_cast<const ScrollView*>(model);
    direction_ = view->direction_;
    bounce_ = view->bounce_;
    leadingRatio_ = view->leadingRatio_;
    trailingRatio_ = view->trailingRatio_;
    // The base version skips the refitting in setContentSize; the container's size and position
    // are copied as they are just below. The listener and any running scroll are not copied.
    Layout::setContentSize(view->Layout::getContentSize());
    inner_->setContentSize(view->getInnerContainerSize());
    inner_->setPosition(view->getInnerContainerPosition());
}

void ScrollView::copyClonedWidgetChildren(const Widget* model) {
    // Children that are not widgets are left out of the clone.
    for (Node* child : static_cast<const ScrollView*>(model)->getChildren())
        if (auto* widget = dynamic_cast<Widget*>(child))
            if (Widget* copy = widget->clone()) addChild(copy);
}

}  // namespace engine::ui
