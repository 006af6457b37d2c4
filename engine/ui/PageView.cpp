/*
 * Keeps a horizontal list resting on whole pages. refreshView lays the pages out side by side and
 * current_ holds the chosen one; a release or scrollToPage updates current_ at once and starts a
 * timed scroll, and turning_ marks that scroll so that onAutoScrollEnded reports page turns and
 * nothing else.
 */
#include "engine/ui/PageView.h"

#include <algorithm>

namespace engine::ui {

bool PageView::init() {
    if (!ListView::init()) return false;
    setBounceEnabled(true);
    return true;
}

std::string PageView::describe() const { return describeWith("page=" + std::to_string(current_)); }

void PageView::setDirection(Direction) { ListView::setDirection(Direction::HORIZONTAL); }

int PageView::clampPage(int index) const {
    const int count = static_cast<int>(getPages().size());
    return count == 0 ? 0 : std::clamp(index, 0, count - 1);
}

Vec2 PageView::pagePosition(int index) const {
    // The container moves left to show later pages: with a width of 300, page 2 rests at x = -600.
    return Vec2(-static_cast<float>(index) * Node::getContentSize().width, 0);
}

void PageView::refreshView() {
    const auto& pages = getPages();
    const Size& view = Node::getContentSize();
    setInnerContainerSize(Size(view.width * static_cast<float>(pages.size()), view.height));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        Widget* page = pages[i];
        const Size& size = page->getContentSize();
        const Vec2& anchor = page->getAnchorPoint();
        page->setPosition(view.width * static_cast<float>(i) + size.width * anchor.x, size.height * anchor.y);
    }
    current_ = clampPage(current_);
    // Set directly on the container, so a new layout sends no scroll events.
    if (!isAutoScrolling()) getInnerContainer()->setPosition(pagePosition(current_));
}

void PageView::setCurPageIndex(int index) {
    current_ = clampPage(index);
    turning_ = false;
    stopAutoScroll();
    moveInnerContainer(pagePosition(current_));
}

void PageView::scrollToPage(int index, float time) {
    if (getPages().empty()) return;
    current_ = clampPage(index);
    turning_ = true;
    // A zero time still comes to rest on the next frame, so the turn is always reported.
    startAutoScroll(pagePosition(current_), std::max(time, 1e-4f), false);
}

void PageView::handleReleaseLogic(Touch*) {
    if (getPages().empty()) return;
    const float offset = getInnerContainerPosition().x - pagePosition(current_).x;
    if (offset == 0 && !isAutoScrolling()) return;  // a tap turns nothing
    const float threshold = Node::getContentSize().width * kTurnThreshold;
    int target = current_;
    // With a width of 400 the threshold is 100: from page 1 at x = -400, a release at -520 gives
    // an offset of -120 and targets page 2. scrollToPage clamps a target beyond either end.
    if (offset > threshold) target = current_ - 1;
    if (offset < -threshold) target = current_ + 1;
    scrollToPage(target);
}

void PageView::onAutoScrollEnded() {
    if (!turning_) return;
    // Cleared before the call, so the callback can start another turn.
    turning_ = false;
    if (pageCallback_) {
        auto callback = pageCallback_;
        callback(this, EventType::TURNING);
    }
}

void PageView::copyClonedWidgetChildren(const Widget* model) {
    // The pages must be copied first, or the index would clamp to 0.
    ListView::copyClonedWidgetChildren(model);
    setCurPageIndex(static_cast<const PageView*>(model)->current_);
}

}  // namespace engine::ui
