#pragma once

#include <functional>

#include "engine/ui/ListView.h"

namespace engine::ui {

// Pages side by side, one page-view width apart, scrolled horizontally one page at a time. A
// drag that ends more than a quarter of the width away from the current page turns to the
// neighbouring page, otherwise the page springs back; scrollToPage turns by code. TURNING is
// reported when such a page scroll comes to rest (also when it rests on the same page).
// Descendants' touches arrive through interceptTouchEvent, which a subclass may override to
// ignore them.
class PageView : public ListView {
public:
    enum class EventType { TURNING };
    using ccPageViewCallback = std::function<void(Ref*, EventType)>;

    static constexpr float kTurnThreshold = 0.25f;
    static constexpr float kPageScrollDuration = 0.3f;

    ENGINE_CREATE_FUNC(PageView)
    bool init() override;
    const char* typeName() const override { return "PageView"; }
    std::string describe() const override;

    void setDirection(Direction direction) override;

    void addPage(Widget* page) { pushBackCustomItem(page); }
    void insertPage(Widget* page, int index) { insertCustomItem(page, index); }
    void removePage(Widget* page) { removeChild(page, true); }
    void removePageAtIndex(int index) { removeItem(index); }
    void removeAllPages() { removeAllItems(); }
    const std::vector<Widget*>& getPages() const { return getItems(); }
    Widget* getPage(int index) const { return getItem(index); }

    int getCurPageIndex() const { return current_; }
    // Shows the page at once, without an event.
    void setCurPageIndex(int index);
    void scrollToPage(int index) { scrollToPage(index, kPageScrollDuration); }
    void scrollToPage(int index, float time);

    using ScrollView::addEventListener;
    void addEventListener(ccPageViewCallback callback) { pageCallback_ = std::move(callback); }

    void refreshView() override;

protected:
    Widget* createCloneInstance() const override { return PageView::create(); }
    void copyClonedWidgetChildren(const Widget* model) override;
    void handleReleaseLogic(Touch* touch) override;
    void onAutoScrollEnded() override;

private:
    int clampPage(int index) const;
    Vec2 pagePosition(int index) const;

    int current_ = 0;
    bool turning_ = false;
    ccPageViewCallback pageCallback_;
};

}  // namespace engine::ui
