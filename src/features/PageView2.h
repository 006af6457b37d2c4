#pragma once

#include "engine/ui/PageView.h"

// A page view that does not take the touches of the widgets inside it: the screen that holds it
// decides, per gesture, whether the pages turn.
class PageView2 : public engine::ui::PageView {
public:
    ENGINE_CREATE_FUNC(PageView2)
    bool init() override { return engine::ui::PageView::init(); }
    const char* typeName() const override { return "PageView2"; }
    void interceptTouchEvent(TouchEventType, engine::ui::Widget*, engine::Touch*) override {}
};
