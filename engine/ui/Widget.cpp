/*
 * Turns touches from the dispatcher into highlight changes, listener callbacks and notices to
 * parent widgets, and copies widget trees. A touch accepted in onTouchBegan runs through
 * onTouchMoved to onTouchEnded or onTouchCancelled; at each stage the parent's interceptTouchEvent
 * hears of it before the widget's own callback. The highlight flag links the stages: it decides
 * whether a lifted finger counts as ENDED or CANCELED. The touch listener exists while touch is
 * enabled and is owned by the widget.
 */
#include "engine/ui/Widget.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

Widget::~Widget() { releaseTouchListener(); }

bool Widget::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

std::string Widget::describeWith(const std::string& extra) const {
    // State words appear only when they differ from a fresh widget: after setEnabled(false) on a
    // touch-enabled one, " disabled dim touch" follows the node's text.
    std::string line = Node::describe();
    if (!enabled_) line += " disabled";
    if (!bright_) line += " dim";
    if (touchEnabled_) line += " touch";
    if (!extra.empty()) line += " " + extra;
    return line;
}

std::string Widget::describe() const { return describeWith(""); }

void Widget::onEnter() {
    Node::onEnter();
    // Removal with cleanup drops the listener; a widget added again must hear touches again.
    if (touchEnabled_ && touchListener_ && !touchListener_->isRegistered())
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void Widget::setContentSize(const Size& size) {
    // From here on adaptSizeTo() leaves the size alone, until ignoreContentAdaptWithSize(true).
    ignoreSize_ = false;
    Node::setContentSize(size);
}

void Widget::ignoreContentAdaptWithSize(bool ignore) { ignoreSize_ = ignore; }

void Widget::adaptSizeTo(const Size& contentSize) {
    // Goes to Node directly, because the widget's own setContentSize would clear ignoreSize_ and
    // stop the size from following later content.
    if (ignoreSize_) Node::setContentSize(contentSize);
}

// --- state

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    setBrightStyle(bright ? BrightStyle::NORMAL : BrightStyle::NONE);
}

void Widget::setBrightStyle(BrightStyle style) {
    brightStyle_ = style;
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    // A dimmed widget keeps its NONE look, but the flag is still recorded because onTouchEnded
    // depends on it.
    if (bright_) setBrightStyle(highlighted ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
}

// --- touch listener

void Widget::setTouchEnabled(bool enabled) {
    // Without this return, enabling twice would overwrite touchListener_ and lose the retained
    // first listener.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled)
        registerTouchListener();
    else
        releaseTouchListener();
}

void Widget::registerTouchListener() {
    touchListener_ = EventListenerTouchOneByOne::create();
    // This reference, given back in releaseTouchListener, keeps the listener alive after the
    // dispatcher drops it, so onEnter can register the same one again.
    touchListener_->retain();
    touchListener_->setSwallowTouches(swallowTouches_);
    // The lambdas hold a bare pointer to the widget, which is why the destructor has to unregister
    // the listener. The calls are virtual, so subclass overrides receive the touches.
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void Widget::releaseTouchListener() {
    if (!touchListener_) return;
    // At shutdown the Director may already be gone; asking hasInstance() first avoids calling
    // getInstance() then. The widget's own reference is released either way.
    if (Director::hasInstance()) Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
    touchListener_->release();
    touchListener_ = nullptr;
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

// --- hit testing

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Testing in the widget's own space lets the rectangle start at (0, 0) whatever the position,
    // scale or rotation.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // Starts at the parent, so the widget's own clipping plays no part. Ancestors that are not
    // clipping layouts are passed over, and a single clipping one that misses the point is enough
    // to reject it.
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* layout = dynamic_cast<Layout*>(n);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::isAncestorsVisible() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(getParent()); }

// --- touch handling

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // Reset first, so a disabled or hidden widget cannot reuse the hit of an earlier touch.
    hitted_ = false;
    if (enabled_ && isAncestorsVisible()) {
        touchBeganPosition_ = touch->getLocation();
        hitted_ = hitTest(touchBeganPosition_) && isClippingParentContainsPoint(touchBeganPosition_);
    }
    // Returning false declines the touch: a one-by-one listener then gets no move, end or cancel
    // for it.
    if (!hitted_) return false;
    setHighlighted(true);
    retain();  // a callback may remove this widget
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    dispatchTouchEvent(TouchEventType::BEGAN);
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    touchMovePosition_ = touch->getLocation();
    // The highlight follows the finger, off when it slides out and on when it returns. It is set
    // before the parents hear of the move, so a container that clears it in interceptTouchEvent
    // has the last word for this move.
    setHighlighted(hitTest(touchMovePosition_));
    retain();
    propagateTouchEvent(TouchEventType::MOVED, touch);
    dispatchTouchEvent(TouchEventType::MOVED);
    release();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    touchEndPosition_ = touch->getLocation();
    // Held until the end, since the highlight and position are still used after parents and
    // callbacks have run.
    retain();
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // A container that took the gesture over has switched the highlight off.
    const bool over = highlighted_ && hitTest(touchEndPosition_);
    // Cleared before the callbacks, so they see the widget in its released state; the result
    // needed was saved in the line above.
    setHighlighted(false);
    if (over)
        releaseUpEvent();
    else
        dispatchTouchEvent(TouchEventType::CANCELED);
    release();
}

void Widget::releaseUpEvent() {
    dispatchTouchEvent(TouchEventType::ENDED);
    // Read after ENDED has been dispatched, so a click listener set or removed by that callback
    // already counts for this touch.
    if (clickCallback_) {
        auto callback = clickCallback_;
        callback(this);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    retain();
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    setHighlighted(false);
    dispatchTouchEvent(TouchEventType::CANCELED);
    release();
}

void Widget::dispatchTouchEvent(TouchEventType type) {
    if (touchCallback_) {
        auto callback = touchCallback_;  // the callback may replace itself
        callback(this, type);
    }
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (!propagateTouchEvents_) return;
    // The parent gets this widget as sender, and interceptTouchEvent hands the same sender further
    // up, so a container several levels above still learns where the touch began. A widget with
    // propagation off ends the chain.
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!propagateTouchEvents_) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

// --- cloning

Widget* Widget::clone() const {
    // The virtual call picks the concrete type; a subclass that does not override it would be
    // cloned as a plain Widget.
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

Widget* Widget::createCloneInstance() const { return Widget::create(); }

void Widget::copyProperties(const Widget* model) {
    setName(model->getName());
    setTag(model->getTag());
    setLocalZOrder(model->getLocalZOrder());
    setAnchorPoint(model->getAnchorPoint());
    setPosition(model->getPosition());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation(model->getRotation());
    setVisible(model->isVisible());
    setOpacity(model->getOpacity());
    setColor(model->getColor());
    setFlippedX(model->isFlippedX());
    setFlippedY(model->isFlippedY());
    ignoreSize_ = model->ignoreSize_;
    // Node's setter is used because Widget's would clear the ignoreSize_ copied just above.
    Node::setContentSize(model->getContentSize());
    setSwallowTouches(model->swallowTouches_);
    propagateTouchEvents_ = model->propagateTouchEvents_;
    setTouchEnabled(model->touchEnabled_);
    // Assigned directly: setEnabled() would also reset brightness and style, so an enabled but
    // dimmed model would yield a bright copy.
    enabled_ = model->enabled_;
    bright_ = model->bright_;
    brightStyle_ = model->brightStyle_;
    copySpecialProperties(model);
    // The subclass may have resized to its picture; the model's size stands.
    Node::setContentSize(model->getContentSize());
}

void Widget::copySpecialProperties(const Widget*) {}

// Recurses through clone(), so each copied child brings its own widget children. Children that are
// not widgets, and those whose clone fails, are left out.
void Widget::copyClonedWidgetChildren(const Widget* model) {
    for (Node* child : model->getChildren())
        if (auto* widget = dynamic_cast<Widget*>(child))
            if (Widget* copy = widget->clone()) addChild(copy);
}

}  // namespace engine::ui
