/*
 * Chooses which panel a day's task row shows, from the task's two state values and the day's place
 * relative to today. setDay and bind have to come before initWithDataNow, which hides the panels
 * and then shows the one that fits. The time label is refreshed on the same path, and running out
 * of time writes the closed state back to the player's data.
 */
#include "home/TaskCell.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "base/ToolFunc.h"
#include "data/ChineseTextModel.h"
#include "data/TaskModel.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"

namespace {

void show(engine::ui::Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

}  // namespace

void TaskCell::bind(engine::ui::Widget* row) {
    row_ = row;
    const auto find = [row](const char* name) { return engine::ui::Helper::seekWidgetByName(row, name); };
    reopen_ = find("Panel_reset");
    inProgress_ = find("Panel_ing");
    ahead_ = find("Panel_un");
    collected_ = find("Panel_com");
    timeLabel_ = dynamic_cast<engine::ui::Text*>(find("Label_time"));
}

void TaskCell::initWithDataNow() {
    UserDataModel* player = UserDataModel::getInstance();
    const int today = TaskModel::getInstance()->getTodayTaskNum();
    const int com = player->IsTaskCom(day_);
    const int done = player->IsTaskDone(day_);
    for (engine::ui::Widget* panel : {reopen_, inProgress_, ahead_, collected_}) show(panel, false);
    // This is tested before the day comparison because a reopened day that lies before today would
    // otherwise land in the missed branch.
    if (done == kReopened) {
        show(inProgress_, true);
        if (com == kOpen) showResetTime();
        else show(timeLabel_, false);
        return;
    }
    if (day_ == today) {
        show(inProgress_, true);
        if (com == kOpen) {
            showTime();
        } else if (com == kComplete) {
            show(timeLabel_, false);
        } else {
            show(inProgress_, false);
            show(collected_, true);
        }
    } else if (day_ < today) {
        if (com == kCollected) {
            show(collected_, true);
        } else if (com == kComplete) {
            show(inProgress_, true);
            show(timeLabel_, false);
        } else {
            // With today at 3, an open and unreopened day 2 ends here, while day 4 shows the ahead
            // panel.
            show(reopen_, true);
        }
    } else {
        show(ahead_, true);
    }
}

void TaskCell::showTime() {
    const std::tm now = *ToolFunc::getLocalTime();
    char time[48];
    // At 21:05:07 this gives 2:54:52, and at 23:59:59 it gives 0:00:00.
    std::snprintf(time, sizeof time, "%d:%02d:%02d", 23 - now.tm_hour, 59 - now.tm_min, 59 - now.tm_sec);
    showTimeLeft(time);
    if (now.tm_hour == 23 && now.tm_min == 59 && now.tm_sec == 59) {
        UserDataModel::getInstance()->setTaskData(day_, kOpen, kClosed, 0, true);
    }
}

void TaskCell::showResetTime() {
    const TaskData task = UserDataModel::getInstance()->getTaskData(day_);
    // A task reopened at second 1000 and drawn at second 83739 has 3661 seconds left, shown as
    // 1:1:1.
    const long remaining = long(task.startTime) + kReopenSeconds - ToolFunc::getCurrentTime();
    if (remaining < 0) return;
    char time[32];
    std::snprintf(time, sizeof time, "%ld:%ld:%ld", remaining / 3600, remaining % 3600 / 60, remaining % 60);
    showTimeLeft(time);
    if (remaining == 0) UserDataModel::getInstance()->setTaskData(day_, kOpen, kClosed, 0, true);
}

void TaskCell::showTimeLeft(const std::string& time) {
    if (!timeLabel_) return;
    timeLabel_->setVisible(true);
    timeLabel_->setString(ChineseTextModel::getInstance()->getVaData(kTimeLeftText, time));
}
