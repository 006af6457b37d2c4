#pragma once

#include <functional>

#include "engine/ui/Layout.h"

namespace engine::ui {

// A clipped window onto a larger inner container. Children added to the scroll view go into the
// inner container (and the child queries below answer for it). Dragging moves the container along
// the scroll direction; with bounce on it may be pulled past an edge by a fraction of the view's
// size (setBounceBoundaryRatios: top/left edge first, bottom/right edge second) and springs back
// when released, otherwise it stops at the edges. Touches on children reach the view through
// interceptTouchEvent: once a finger has moved a few units the child loses the gesture and the
// view scrolls.
//
// Events: SCROLLING whenever the container moves; SCROLL_TO_TOP/BOTTOM/LEFT/RIGHT when it arrives
// at (or passes) that edge from inside; BOUNCE_* when it springs back from beyond that edge;
// AUTOSCROLL_ENDED when a timed scroll is over. Vertical percentages count from the top (0) to the
// bottom (100), horizontal ones from the left.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        AUTOSCROLL_ENDED,
    };
    using ccScrollViewCallback = std::function<void(Ref*, EventType)>;

    // How far a finger may move on a child before the view takes the gesture over.
    static constexpr float kChildFocusCancelOffset = 5.f;
    // How long a released container takes to spring back inside its edges.
    static constexpr float kBounceBackDuration = 0.3f;

    ENGINE_CREATE_FUNC(ScrollView)
    ~ScrollView() override;
    bool init() override;
    const char* typeName() const override { return "ScrollView"; }

    // --- children live in the inner container
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    // The container is at least as large as the view; resizing keeps its top edge at the view's top.
    void setContentSize(const Size& size) override;
    Layout* getInnerContainer() const { return inner_; }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Moves the container (clamped to the edges, or to the bounce limits while bounce is on).
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    virtual void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setBounceBoundaryRatios(float leading, float trailing);
    float getLeadingBounceRatio() const { return leadingRatio_; }
    float getTrailingBounceRatio() const { return trailingRatio_; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // Timed scrolls on the frame clock; `attenuated` slows down towards the end.
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    bool isAutoScrolling() const { return autoScrolling_; }
    void stopAutoScroll();

    void addEventListener(ccScrollViewCallback callback) { callback_ = std::move(callback); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;
    void update(float dt) override;

protected:
    Widget* createCloneInstance() const override { return ScrollView::create(); }
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;

    virtual void handlePressLogic(Touch* touch);
    virtual void handleMoveLogic(Touch* touch);
    virtual void handleReleaseLogic(Touch* touch);
    // Called after a timed scroll has reached its target.
    virtual void onAutoScrollEnded() {}

    // The container positions of the edges: top = minimum y, bottom = 0, left = 0, right = minimum x.
    float topY() const;
    float rightX() const;
    Vec2 clampInside(const Vec2& position) const;
    void startAutoScroll(const Vec2& target, float time, bool attenuated);
    void moveInnerContainer(const Vec2& position);
    void report(EventType type);

private:
    Vec2 clampToLimits(const Vec2& position) const;
    Vec2 flatten(const Vec2& delta) const;
    bool scrollsVertically() const { return direction_ == Direction::VERTICAL || direction_ == Direction::BOTH; }
    bool scrollsHorizontally() const { return direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH; }
    void reportArrivals(const Vec2& from, const Vec2& to);
    void bounceBackIfNeeded();

    Layout* inner_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false;
    float leadingRatio_ = 0.5f;
    float trailingRatio_ = 0.5f;
    ccScrollViewCallback callback_;

    bool autoScrolling_ = false;
    Vec2 autoStart_;
    Vec2 autoTarget_;
    float autoDuration_ = 0.f;
    float autoElapsed_ = 0.f;
    bool autoAttenuated_ = false;
};

}  // namespace engine::ui
