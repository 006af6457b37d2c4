#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/EventListener.h"
#include "engine/core/Node.h"

namespace engine::ui {

// Where a widget's picture comes from: an image file (TextureCache) or a frame of a loaded sprite
// sheet (SpriteFrameCache).
enum class TextureResType { LOCAL, PLIST };

// The base of every widget. A touch-enabled widget hears touches through its own one-by-one
// listener with scene-graph priority, so the widget drawn on top hears first (and swallows the
// touch unless told not to). A touch reaches a widget only while it is visible, enabled and
// every ancestor is visible, and only inside its rectangle and inside every clipping ancestor.
// ENDED is reported only when the finger is lifted over the widget and no container took the
// gesture over (a list that started scrolling); otherwise the gesture ends as CANCELED.
// With propagation on (the default) a widget also hands its touches to its parent widgets'
// interceptTouchEvent, which is how a list scrolls while its items are buttons.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    // NORMAL and HIGHLIGHT are the looks of a bright widget; NONE is the dimmed look.
    enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };
    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;

    ENGINE_CREATE_FUNC(Widget)
    ~Widget() override;
    bool init() override;
    const char* typeName() const override { return "Widget"; }
    std::string describe() const override;

    void onEnter() override;
    // An explicit size wins over the size of the widget's picture or text from then on.
    void setContentSize(const Size& size) override;
    // true: the size follows the picture or text; false: the size is the one set.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }

    // Disabling also dims the widget; enabling brightens it again.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return brightStyle_; }
    // Pressed look while a finger is down on the widget.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

    void addTouchEventListener(ccWidgetTouchCallback callback) { touchCallback_ = std::move(callback); }
    // Called after ENDED.
    void addClickEventListener(ccWidgetClickCallback callback) { clickCallback_ = std::move(callback); }

    // Design-space locations of the current or last touch.
    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    // True when the world point lies in the widget's rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // True when no clipping ancestor cuts the world point away.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;

    // The touch handling itself; containers that route touches by hand call these directly, also
    // on widgets whose own listener is off.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A descendant's touch passed up to this widget; the base passes it on to its own parent.
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);

    // A deep copy of the widget and its widget children (code-added plain nodes are not copied),
    // with the same names, tags and properties, and with no callbacks.
    Widget* clone() const;

    // The nearest ancestor that is a widget.
    Widget* getWidgetParent() const;

protected:
    virtual Widget* createCloneInstance() const;
    // Copies what the subclass adds; subclasses call their base first.
    virtual void copySpecialProperties(const Widget* model);
    virtual void copyClonedWidgetChildren(const Widget* model);
    // Sets the size a picture or text asks for, unless an explicit size is set.
    void adaptSizeTo(const Size& contentSize);

    // A touch ended over the widget: ENDED, then the click.
    virtual void releaseUpEvent();
    void dispatchTouchEvent(TouchEventType type);
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    // Base describe() plus the widget's state.
    std::string describeWith(const std::string& extra) const;

private:
    void copyProperties(const Widget* model);
    bool isAncestorsVisible() const;
    void registerTouchListener();
    void releaseTouchListener();

    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    BrightStyle brightStyle_ = BrightStyle::NORMAL;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    bool ignoreSize_ = true;
    bool hitted_ = false;
    EventListenerTouchOneByOne* touchListener_ = nullptr;
    ccWidgetTouchCallback touchCallback_;
    ccWidgetClickCallback clickCallback_;
    Vec2 touchBeganPosition_;
    Vec2 touchMovePosition_;
    Vec2 touchEndPosition_;
};

}  // namespace engine::ui
