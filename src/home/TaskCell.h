#pragma once

#include "engine/core/Node.h"

namespace engine::ui {
class Text;
class Widget;
}  // namespace engine::ui

// One day's row of the seven-day tasks and the panel it shows: ahead, open with its time left,
// complete, collected, or missed and open to reopening.
class TaskCell : public engine::Node {
public:
    // A task's `com`: open, complete (goal met), collected; its `done`: closed, reopened for gold.
    static constexpr int kOpen = 0, kComplete = 1, kCollected = 2;
    static constexpr int kClosed = 1, kReopened = 2;
    static constexpr int kTimeLeftText = 32;
    static constexpr int kReopenSeconds = 86400;

    ENGINE_CREATE_FUNC(TaskCell)
    bool init() override { return engine::Node::init(); }
    const char* typeName() const override { return "TaskCell"; }

    virtual int getDay() const { return day_; }
    virtual void setDay(int day) { day_ = day; }

    // Finds the row's panels and labels.
    void bind(engine::ui::Widget* row);
    engine::ui::Widget* getRow() const { return row_; }
    engine::ui::Widget* getInProgress() const { return inProgress_; }

    void initWithDataNow();
    // Today's open task: the time to local midnight; at 23:59:59 the task closes.
    void showTime();
    // A reopened task: the rest of its 86400 s; at 0 it closes.
    void showResetTime();

private:
    void showTimeLeft(const std::string& time);

    int day_ = 1;
    engine::ui::Widget* row_ = nullptr;
    engine::ui::Widget* reopen_ = nullptr;
    engine::ui::Widget* inProgress_ = nullptr;
    engine::ui::Widget* ahead_ = nullptr;
    engine::ui::Widget* collected_ = nullptr;
    engine::ui::Text* timeLabel_ = nullptr;
};
