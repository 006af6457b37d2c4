#pragma once

#include <array>

#include "app/BasicLayer.h"
#include "engine/ui/PageView.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine
namespace engine::ui {
class Button;
class ListView;
class ScrollView;
class Widget;
}  // namespace engine::ui

// The friend mailbox: friend requests (page 0), energy mails (page 1) and floor-help requests
// (page 2), one row per mail, swiped or picked by tab; agree-all and ignore-all answer every
// unanswered row of the page in front. Answered mails stay until the mailbox is built again,
// when they are pruned from the mail models. Opening it also turns three friends' floor-help
// agreements into one unlocked floor.
//
// While a screen opened from it is shown (the add-friends frame, the ask-for-energy dialog) its
// touch listener is off; such a screen switches it on again when it closes, whoever opened it.
class FriendEmailLayer : public BasicLayer {
public:
    // The page view, which ignores the touches its children pass up: the mailbox routes them.
    class CSPageView : public engine::ui::PageView {
    public:
        ENGINE_CREATE_FUNC(CSPageView)
        void interceptTouchEvent(TouchEventType event, engine::ui::Widget* sender, engine::Touch* touch) override;
    };

    static constexpr int kPages = 3;
    static constexpr float kPageWidth = 720;
    static constexpr float kPageHeight = 920;
    static constexpr float kRowHeight = 160;
    static constexpr float kListBottom = 130;
    static constexpr float kHighlightSeconds = 0.2f;
    static constexpr unsigned kAgreementsPerFloor = 3;

    ENGINE_CREATE_FUNC(FriendEmailLayer)
    FriendEmailLayer();
    bool init() override;
    void loadGUILayer() override;
    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "FriendEmailLayer"; }

    // Enables or disables the open mailbox's touch listener; nothing without one.
    static void setListenerEnable(bool enabled);
    // Agree-all and ignore-all enabled in their own pictures, or disabled and grey.
    static void loadBtnStatus(bool enabled);

    static inline engine::EventListenerTouchOneByOne* listener = nullptr;
    static inline engine::ui::Button* agreeBtn = nullptr;
    static inline engine::ui::Button* ignoreBtn = nullptr;
    // Taken gifts whose row offers to send energy back.
    static inline int freeSpiritBackNum = 0;

    int getCurrentPage() const { return currentPage_; }
    engine::ui::PageView* getPageView() const { return pageView_; }
    engine::ui::ScrollView* getList(int page) const { return lists_[std::size_t(page)]; }
    bool isPageEmpty(int page) const { return empty_[std::size_t(page)]; }

private:
    enum class Axis { None, Vertical, Horizontal };

    void fillRequests();
    void fillEnergy();
    void fillHelp();
    // Sizes the page for `count` rows and adds them, or its empty panel when there are none.
    void layOut(int page, int count, engine::Node* emptyPanel);
    void place(int page, int index, int count, engine::Node* row);
    void onTab(int page);
    void btnBgMoveTo(int page);
    void onPageViewEvent();
    void onAgreeAllButtonClick();
    void onIgnoreAllButtonClick();
    void forEachRow(bool agree);
    bool pageAllAnswered(int page) const;
    void onClose();
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);

    engine::ui::Widget* root_ = nullptr;
    CSPageView* pageView_ = nullptr;
    std::array<engine::ui::ScrollView*, kPages> lists_ = {nullptr, nullptr, nullptr};
    std::array<engine::ui::Widget*, kPages> tabs_ = {nullptr, nullptr, nullptr};
    std::array<bool, kPages> empty_ = {false, false, false};
    engine::ui::Widget* highlight_ = nullptr;
    int currentPage_ = 0;
    bool touchInside_ = false;
    Axis axis_ = Axis::None;
};
